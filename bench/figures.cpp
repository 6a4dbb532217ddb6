/*
 * Prints the ratios as a table and judges each against its goal, with equality counting as met and
 * a missing ratio as not measured.
 */
#include "bench/figures.h"

#include <iomanip>

namespace velmor::bench {

bool Figure::Met() const {
  if (!ratio) return false;
  return direction == Goal::AtLeast ? *ratio >= goal : *ratio <= goal;
}

void PrintFigures(std::ostream& out, const std::vector<Figure>& figures) {
  out << '\n' << std::left << std::setw(40) << "figure" << std::setw(30) << "baseline" << std::setw(8) << "ratio"
      << std::setw(10) << "goal" << "result\n";
  for (const Figure& figure : figures) {
    out << std::left << std::setw(40) << figure.what << std::setw(30) << figure.baseline << std::setw(8);
    if (figure.ratio) {
      out << std::fixed << std::setprecision(3) << *figure.ratio;
    } else {
      out << "-";
    }
    // A width applies to the next item only, so the three-character sign plus a width of 7 fills
    // the 10 columns of the "goal" heading.
    out << (figure.direction == Figure::Goal::AtLeast ? ">= " : "<= ") << std::setw(7) << std::fixed
        << std::setprecision(3) << figure.goal << (!figure.ratio ? "not measured" : figure.Met() ? "met" : "MISSED") << '\n';
  }
}

}  // namespace velmor::bench
