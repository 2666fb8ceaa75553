/*
 * Maps between frequency, gain or level and plot pixels. X and Hz are a logarithmic axis and its
 * inverse. Y and Db form a linear axis from +rangeDb to -rangeDb. SpectrumY and SpectrumDb form a
 * linear axis between spectrumTopDb and spectrumBottomDb.
 */
#include "ChartAxes.h"

#include <cmath>

double ChartAxes::X(double hz) const {
  // On this log scale, with lowHz 20 and highHz 20000, 632 Hz lands about halfway across the plot.
  return plot.L + std::log(hz / lowHz) / std::log(highHz / lowHz) * plot.W();
}

double ChartAxes::Hz(double x) const {
  return lowHz * std::exp((x - plot.L) / plot.W() * std::log(highHz / lowHz));
}

double ChartAxes::Y(double db) const {
  // +rangeDb sits at the top, -rangeDb at the bottom, and 0 dB exactly midway.
  return plot.T + (rangeDb - db) / (2.0 * rangeDb) * plot.H();
}

double ChartAxes::Db(double y) const { return rangeDb - (y - plot.T) / plot.H() * 2.0 * rangeDb; }

double ChartAxes::SpectrumY(double dbfs) const {
  return plot.T + (spectrumTopDb - dbfs) / (spectrumTopDb - spectrumBottomDb) * plot.H();
}

double ChartAxes::SpectrumDb(double y) const {
  return spectrumTopDb - (y - plot.T) / plot.H() * (spectrumTopDb - spectrumBottomDb);
}
