// The editor as the plug-in core sees it. The core owns this interface; the graphics engine
// implements it, so the core never depends on the engine.
//
// The plug-in owns the attached editor and destroys it with itself.
//
// Threads:
// - SetParameterFromPlug, SetParameterValueFromPlug and GrayOutControl may arrive from any thread,
// the audio thread
//   included. They only store values and dirty flags and return at once; they never draw,
//   wait, allocate or call the host.
// - PrepDraw is called once by AttachGraphics, before anything is drawn.
// - OpenWindow, CloseWindow, Shutdown, Idle, SetHostScale and WindowScale are called by the
//   binding on a host thread (not always the same one) holding no lock of the plug-in, so an
//   editor may wait there for a thread of its own or its window system.
// - DeferHostNotification is called on whatever thread made the gesture.
#pragma once

#include "HostNotification.h"

#include <cstdint>

// The editor's whole drawing, as a snapshot hands it out.
struct IPlugEditorPixels {
  int width = 0, height = 0, rowSpan = 0;
  const uint32_t* pixels = nullptr;  // A, R, G, B bytes per pixel; owned by the editor
};

class IPlugEditor {
 public:
  virtual ~IPlugEditor() = default;

  // Shows a parameter's normalised value on the controls bound to it.
  virtual void SetParameterFromPlug(int paramIdx, double normalizedValue) = 0;
  // Shows a parameter's real value (in its range) on the controls bound to it.
  virtual void SetParameterValueFromPlug(int paramIdx, double value) = 0;
  // Greys out (or restores) every control bound to the parameter.
  virtual void GrayOutControl(int paramIdx, bool gray) = 0;
  // Makes the back buffers; called once, after the plug-in pushed every parameter.
  virtual void PrepDraw() = 0;

  // Opens the editor view inside the host's parent window; false when it cannot.
  virtual bool OpenWindow(void* parentWindow) = 0;
  virtual void CloseWindow() = 0;
  // The open editor's own window (an X window id), or null while closed.
  virtual void* GetWindow() = 0;
  // Called by the binding just before the instance is destroyed: the editor closes and waits
  // for every thread of its own, however long that takes.
  virtual void Shutdown() { CloseWindow(); }
  // The host's regular idle call; does nothing while the editor is closed. An editor that
  // queued host notifications delivers them here (through IPlugBase::SendHostNotification).
  virtual void Idle() {}
  // True when the editor took the notification to deliver it later on the host's thread (it
  // does so for gestures made on its own thread); false: the binding sends it at once.
  virtual bool DeferHostNotification(const HostNotification&) { return false; }
  // Called once, before the editor opens, by a binding whose host takes calls on its own thread
  // only and idles the editor from that thread: notifications queued on the editor thread then
  // wait for Idle or CloseWindow however long the host is silent, and never leave from the
  // editor's own thread.
  virtual void DeliverNotificationsOnlyFromHost() {}
  // The host's user-interface scale (1.0 normal, 2.0 double); takes effect at the next open,
  // or at RescaleWindow.
  virtual void SetHostScale(float) {}
  // Brings the open window to the scale set since it opened: the same window, resized to
  // WindowScale() times the editor's size. True when its size changes; false while closed or
  // when the scale stays.
  virtual bool RescaleWindow() { return false; }
  // How many screen pixels one editor pixel takes in each direction (1 or 2).
  virtual int WindowScale() { return 1; }

  // Draws the whole editor into its back buffer with the pointer resting at (hoverX, hoverY)
  // (nowhere when negative) and describes the pixels. False without a back buffer or while
  // a window is open. Called by the binding on a host thread; it holds the process's drawing
  // lock for the pass, like any other editor's drawing.
  virtual bool RenderSnapshot(int hoverX, int hoverY, IPlugEditorPixels* out) {
    (void)hoverX;
    (void)hoverY;
    (void)out;
    return false;
  }

  virtual int Width() const = 0;
  virtual int Height() const = 0;
};
