#include "tools/tester/ReadingPlot.h"

#include <algorithm>
#include <cmath>

namespace filedata::tester {

namespace {
constexpr double kShortestSpan = 30;  // seconds
}  // namespace

void TReadingHistory::Add(double seconds, std::optional<double> number) {
  // An infinity has no place on a scale: it is a gap like a text.
  if (number && !std::isfinite(*number)) number.reset();
  readings_.push_back({seconds, number});
  while (!readings_.empty() && readings_.front().Seconds < seconds - span_) readings_.pop_front();
}

TPlot PlotOf(const TReadingHistory& history, double now, int width, int height) {
  TPlot plot;
  bool any = false;
  for (const TPlotReading& reading : history.Readings()) {
    if (!reading.Number) continue;
    plot.Low = any ? std::min(plot.Low, *reading.Number) : *reading.Number;
    plot.High = any ? std::max(plot.High, *reading.Number) : *reading.Number;
    any = true;
  }
  if (!any || width < 2 || height < 2) return plot;
  // A steady value is a line across the middle.
  const double low = plot.Low < plot.High ? plot.Low : plot.Low - 1;
  const double high = plot.Low < plot.High ? plot.High : plot.High + 1;
  // The chart spans the readings made so far, up to the history's span:
  // a chart just begun is not squeezed against its right edge.
  const double span = std::clamp(now - history.Readings().front().Seconds, kShortestSpan, history.Span());
  bool inRun = false;
  for (const TPlotReading& reading : history.Readings()) {
    if (!reading.Number) {
      inRun = false;
      continue;
    }
    const double age = std::clamp(now - reading.Seconds, 0.0, span);
    const int x = static_cast<int>(std::lround((width - 1) * (1 - age / span)));
    const int y = static_cast<int>(std::lround((height - 1) * (high - *reading.Number) / (high - low)));
    if (!inRun) plot.Runs.emplace_back();
    plot.Runs.back().push_back({x, y});
    inRun = true;
  }
  return plot;
}

}  // namespace filedata::tester
