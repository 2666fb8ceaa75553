#pragma once
// Where a chart puts frequencies and levels inside its plot rectangle: frequency on a log axis
// across the width, the response in dB on a linear axis centred on 0 dB, and the spectrum in
// dBFS on an axis of its own over the same height. Coordinates are continuous: pixel column c
// covers [c, c + 1), so its centre is c + 0.5. Any thread; a plain value.
#include "graphics/IGraphicsStructs.h"

struct ChartAxes {
  IRECT plot;
  double lowHz = 20.0, highHz = 20000.0;                 // at plot.L and plot.R
  double rangeDb = 12.0;                                 // +rangeDb at plot.T, -rangeDb at plot.B
  double spectrumTopDb = 0.0, spectrumBottomDb = -72.0;  // dBFS at plot.T and plot.B

  double X(double hz) const;
  double Hz(double x) const;
  double Y(double db) const;
  double Db(double y) const;
  double SpectrumY(double dbfs) const;
  double SpectrumDb(double y) const;
};
