// The editor's pixels as the tests read them: a snapshot through the built plug-in's snapshot
// request, or a PNG file decoded by the raster library.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "raster/LICE_Bitmap.h"
#include "raster/LICE_PNG.h"
#include "tools/host/PluginInstance.h"
#include "vst2/EditorSnapshot.h"

struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // A, R, G, B bytes in memory order
  uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

inline Image snapshot(host::PluginInstance& plugin, int hoverX = -1, int hoverY = -1) {
  vst2::EditorSnapshot request;
  request.hoverX = hoverX;
  request.hoverY = hoverY;
  Image image;
  if (plugin.dispatch(vst2::effVendorSpecific, vst2::kEditorSnapshotIndex, 0, &request) != 1) {
    ADD_FAILURE() << "no snapshot";
    return image;
  }
  image.width = request.width;
  image.height = request.height;
  for (int y = 0; y < request.height; ++y) {
    const uint32_t* row = request.pixels + static_cast<std::size_t>(y) * request.rowSpan;
    image.pixels.insert(image.pixels.end(), row, row + request.width);
  }
  return image;
}

// Alpha set opaque: the snapshot's alpha is whatever the artwork left, files are opaque.
inline Image loadPng(const std::string& path) {
  std::unique_ptr<LICE_IBitmap> png(LICE_LoadPNG(path.c_str()));
  Image image;
  if (!png) {
    ADD_FAILURE() << "cannot read " << path;
    return image;
  }
  image.width = png->getWidth();
  image.height = png->getHeight();
  for (int y = 0; y < image.height; ++y) {
    const LICE_pixel* row = png->getBits() + y * png->getRowSpan();
    for (int x = 0; x < image.width; ++x) image.pixels.push_back(row[x] | 0xFF);
  }
  return image;
}
