# The VST3 plug-in: the bundle Tundrax.vst3 with Contents/x86_64-linux/Tundrax.so, exporting
# only GetPluginFactory, ModuleEntry and ModuleExit, alone in a folder that can be VST3_PATH.
# The product is built once more against the VST3 binding; both halves of the plug-in (the
# processor and the controller with the editor) are instances of it in the one module.
add_library(tundrax_product_vst3 STATIC ${product_sources} TundraxEditor.cpp TundraxVST3.cpp)
target_include_directories(tundrax_product_vst3 PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_definitions(tundrax_product_vst3 PUBLIC TUNDRAX_VST3)
target_link_libraries(tundrax_product_vst3 PUBLIC tundrax_vst3 ${editor_libs} tundrax_core
                      tundrax_dsp)

set(TUNDRAX_VST3_PATH ${PROJECT_BINARY_DIR}/vst3-bundles)
set(TUNDRAX_VST3_PATH ${TUNDRAX_VST3_PATH} PARENT_SCOPE)
set(TUNDRAX_VST3_BUNDLE ${TUNDRAX_VST3_PATH}/Tundrax.vst3)
set(TUNDRAX_VST3_BUNDLE ${TUNDRAX_VST3_BUNDLE} PARENT_SCOPE)
add_library(TundraxVST3 MODULE ${TUNDRAX_VST3_ENTRY})
set_target_properties(TundraxVST3 PROPERTIES PREFIX "" OUTPUT_NAME Tundrax
                      LIBRARY_OUTPUT_DIRECTORY ${TUNDRAX_VST3_BUNDLE}/Contents/x86_64-linux
                      LINK_DEPENDS ${TUNDRAX_VST3_EXPORTS})
target_link_libraries(TundraxVST3 PRIVATE tundrax_product_vst3)
target_link_options(TundraxVST3 PRIVATE -Wl,--version-script=${TUNDRAX_VST3_EXPORTS})
tundrax_link_module(TundraxVST3)

install(TARGETS TundraxVST3 LIBRARY DESTINATION lib/vst3/Tundrax.vst3/Contents/x86_64-linux)
