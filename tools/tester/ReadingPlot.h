#pragma once
// The readings of the last minutes as a small chart under the value: each
// number reading a point, joined to the one before it; a text answer or a
// failure is a gap in the line. Drawn from the readings the window makes
// anyway; nothing is read for it.
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace filedata::tester {

struct TPlotReading {
  double Seconds = 0;             // when it was made, on a clock of the caller's
  std::optional<double> Number;   // none: text or a failure, a gap
};

class TReadingHistory {
 public:
  explicit TReadingHistory(double spanSeconds = 300) : span_(spanSeconds) {}
  // A reading at SECONDS; readings older than the span before it go.
  void Add(double seconds, std::optional<double> number);
  void Clear() { readings_.clear(); }
  double Span() const { return span_; }
  const std::deque<TPlotReading>& Readings() const { return readings_; }

 private:
  double span_;
  std::deque<TPlotReading> readings_;
};

struct TPlotPoint {
  int X = 0, Y = 0;
  bool operator==(const TPlotPoint& other) const { return X == other.X && Y == other.Y; }
};

// The chart in a box of WIDTH x HEIGHT pixels whose right edge is NOW and
// whose left edge the first reading kept (half a minute at least):
// each run of numbers between gaps as its points (a run of one is a dot),
// and the numbers at the bottom and the top of the box.
struct TPlot {
  std::vector<std::vector<TPlotPoint>> Runs;
  double Low = 0, High = 0;
  bool Empty() const { return Runs.empty(); }
};
TPlot PlotOf(const TReadingHistory& history, double now, int width, int height);

}  // namespace filedata::tester
