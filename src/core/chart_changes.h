#pragma once

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <vector>

#include "control/palvex_chart.h"

namespace palvex {

// Runs a change on the chart. When it raises, the design-time properties
// and the picture are put back as they were before the error goes on, so a
// refused call leaves no property half-changed and the chart shown and
// exported as before.
void AllOrNothing(PalvexChart& chart, const std::function<void()>& change);

// Adds an item, refusing one the next pass could not draw with the error
// that pass would raise (the control itself takes any item and fails then,
// and every pass after).
void AddDrawableItem(PalvexChart& chart, const ChartItem& item);

// Since the control draws nothing for an added item, a face draws all it
// added with one pass later, unless a pass since the last addition (a
// property written meanwhile) has drawn them all already.
class AddedItems {
 public:
  // Notes an addition; true for the first since the pass was last due,
  // when the face arranges that pass.
  bool Note(const PalvexChart& chart);
  // Whether that pass is still to run; it is due once.
  bool TakeDue(const PalvexChart& chart);

 private:
  bool noted_ = false;
  std::uint64_t passesAtLast_ = 0;
};

// Replaces every item and redraws once; a value that is not a finite
// number or a pass that fails on an item refuses the whole list.
void ReplaceItems(PalvexChart& chart, const std::vector<ChartItem>& items);

// The design-time properties as the control's property bag holds them
// (JSON), and back. RestoreState refuses a state that does not parse, that
// the control cannot load, whose properties cannot be read back, or whose
// theme is none the Qt faces name (past Palette); the chart is then left
// as it was. It redraws when asked.
QByteArray SaveState(const PalvexChart& chart);
void RestoreState(PalvexChart& chart, const QByteArray& state, bool redraw);

}  // namespace palvex
