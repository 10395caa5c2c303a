/*
 * Exposes the chart widget to Qt's accessibility tools: the chart's children are one part per bar,
 * followed by one legend part whose own children are one part per legend entry. PartOf makes parts
 * lazily on first request and registers them with Qt. The ids are cached in bars_, entries_ and
 * legend_, so each later request returns the same interface, and the destructor deletes them. A
 * part stores only its kind and index and reads the widget's live state on every query.
 * AnnounceSelection and AnnounceFocus send Qt events when the selected bar changes.
 */
#include "widget/chart_accessible.h"

#include <palvex/palvexchartwidget.h>

#include <algorithm>

#include "core/item_conversion.h"
#include "model/chart_state.h"
#include "model/description_entries.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/qt_text.h"
#include "render/info_label.h"
#include "ui/keyboard.h"
#include "widget/palvex_chart_widget_p.h"

namespace palvex {

namespace {

// Reaches the internal chart state through the widget's private object; every part query reads
// through it.
ChartState& StateOf(PalvexChartWidget& chart) {
  return PalvexChartWidgetPrivate::get(chart).chart().state();
}

// Answers only for widgets named PalvexChartWidget and returns null for any other object.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (className != QLatin1String("PalvexChartWidget") || !object || !object->isWidgetType())
    return nullptr;
  return new ChartAccessible(static_cast<PalvexChartWidget*>(object));
}

}  // namespace

// A bar, the legend's list or one of its entries; it reads the chart
// each time it is asked, so it never tells of a state gone by.
class ChartAccessible::Part : public QAccessibleInterface {
 public:
  // Holds a reference to its owner; the owner's destructor deletes every registered part, so no
  // part outlives it.
  Part(const ChartAccessible& owner, Kind kind, int index)
      : owner_(owner), kind_(kind), index_(index) {}

  // Once the item list shrinks, a bar or entry whose index reaches past it reports invalid, and
  // text() then returns nothing rather than reading past the items.
  bool isValid() const override {
    const PalvexChartWidget* chart = owner_.chart();
    return chart && (kind_ == Kind::Legend || index_ < chart->count());
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return owner_.window(); }
  // An entry's parent is the single legend part; bars and the legend hang directly under the
  // chart.
  QAccessibleInterface* parent() const override {
    if (kind_ == Kind::Entry) return owner_.PartOf(Kind::Legend, 0);
    return const_cast<ChartAccessible*>(&owner_);
  }
  QAccessibleInterface* child(int index) const override {
    return kind_ == Kind::Legend ? owner_.Entry(index) : nullptr;
  }
  int childCount() const override {
    return kind_ == Kind::Legend && owner_.chart() ? owner_.chart()->count() : 0;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return kind_ == Kind::Legend ? owner_.IndexOf(child, Kind::Entry) : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    PalvexChartWidget* chart = owner_.chart();
    if (kind_ != Kind::Legend || !chart || !chart->legendVisible()) return nullptr;
    // The entries lie top to bottom: the one a point falls on is found
    // without making a part for each entry above it.
    const QPoint local = chart->mapFromGlobal(QPoint(x, y));
    const ChildControls& ch = StateOf(*chart).children;
    // The point's y is turned into twips inside the scrolled entry list by subtracting the panel's
    // and the container's tops.
    const double top =
        local.y() * StateOf(*chart).TwipsPerPixelY() - ch.picLegend.Top - ch.picContainer.Top;
    const int n = chart->count();
    int low = 0, high = n;
    // Binary search that assumes record tops rise with the index; a missing record counts as lying
    // below the point. low ends as the number of entries starting at or above y. For example, with
    // tops 0, 300 and 600 and y = 450, low becomes 2.
    while (low < high) {
      const int mid = low + (high - low) / 2;
      const EntryRecord* r = ch.entries.Record(static_cast<std::size_t>(mid));
      if (r && r->top <= top) {
        low = mid + 1;
      } else {
        high = mid;
      }
    }
    // Only entries low-1 and low are tried (1 and 2 in the example), and the pixel rectangle test
    // decides between them.
    for (int k = std::max(low - 1, 0); k < std::min(low + 1, n); ++k) {
      QAccessibleInterface* entry = owner_.Entry(k);
      if (entry && entry->rect().contains(x, y)) return entry;
    }
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    PalvexChartWidget* chart = owner_.chart();
    if (!chart) return QString();
    if (kind_ == Kind::Legend) return t == QAccessible::Name ? Translated(u"图例") : QString();
    if (!isValid()) return QString();
    // Only this bar's item: a reader goes through every bar of a long chart.
    const PalvexChartItem item = ToPublicItem(StateOf(*chart).items()[index_]);
    switch (t) {
      case QAccessible::Name:
        // A bar is named by its caption and described by its description; an entry is named by its
        // description.
        return kind_ == Kind::Bar ? item.caption() : item.description();
      case QAccessible::Value:
        return kind_ == Kind::Bar ? ToQString(ShownAmount(StateOf(*chart), item.value()))
                                  : QString();
      case QAccessible::Description:
        return kind_ == Kind::Bar ? item.description() : QString();
      default:
        return QString();
    }
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    PalvexChartWidget* chart = owner_.chart();
    if (!chart) return QRect();
    const ChildControls& ch = StateOf(*chart).children;
    if (kind_ == Kind::Legend) {
      const Control& panel = ch.picLegend;
      return Global(*chart, panel.Left, panel.Top, panel.Width, panel.Height);
    }
    if (kind_ == Kind::Entry) {
      // Its colour box and label where the pass put them in the scrolled
      // list; an entry scrolled out of view lies outside the legend.
      const EntryRecord* r = ch.entries.Record(static_cast<std::size_t>(index_));
      // A record with a negative colour index gets an empty rectangle.
      if (!r || r->colorIndex < 0) return QRect();
      const Control& box = ch.entries.FirstBox();
      const Control& label = ch.entries.FirstLabel();
      const double left = ch.picLegend.Left + ch.picContainer.Left;
      const double top = ch.picLegend.Top + ch.picContainer.Top + r->top;
      // Spans from the colour box's left to the label's right, as tall as the taller of the two.
      return Global(*chart, left + box.Left, top, label.Left + label.Width - box.Left,
                    std::max(box.Height, label.Height));
    }
    // A bar with no slot gets an empty rectangle.
    const std::optional<ChartRect> slot = BarSlot(StateOf(*chart), index_);
    return slot ? Global(*chart, slot->left, slot->top, slot->width, slot->height) : QRect();
  }

  QAccessible::Role role() const override {
    switch (kind_) {
      case Kind::Bar:
        return QAccessible::Graphic;
      case Kind::Legend:
        return QAccessible::List;
      case Kind::Entry:
        return QAccessible::ListItem;
    }
    return QAccessible::NoRole;
  }

  QAccessible::State state() const override {
    QAccessible::State s;
    PalvexChartWidget* chart = owner_.chart();
    // Parts of removed items are flagged invalid and nothing else.
    if (!chart || !isValid()) {
      s.invalid = true;
      return s;
    }
    const bool legendShown = chart->legendVisible();
    if (kind_ == Kind::Legend) {
      s.invisible = !legendShown;
      return s;
    }
    // Entries hide with a folded legend; bars stay visible.
    s.invisible = kind_ == Kind::Entry && !legendShown;
    s.selectable = chart->selectable();
    // ShownColumn gives -1 when no selected bar slot exists, so then no part is selected.
    s.selected = ShownColumn(*chart) == index_;
    s.focusable = kind_ == Kind::Bar && s.selectable;
    // Focus needs a selectable, selected bar and keyboard focus on the widget itself.
    s.focused = s.focusable && s.selected && chart->hasFocus();
    return s;
  }

 private:
  // Twips of the chart's surface on the screen.
  static QRect Global(PalvexChartWidget& chart, double left, double top, double width,
                      double height) {
    // Divides by each axis's twips per pixel; toAlignedRect rounds outward to whole pixels, and
    // the result is moved by the widget's screen origin. At 15 twips per pixel, left 150 becomes
    // 10 pixels.
    const ChartState& s = StateOf(chart);
    const QRect local = QRectF(left / s.TwipsPerPixelX(), top / s.TwipsPerPixelY(),
                               width / s.TwipsPerPixelX(), height / s.TwipsPerPixelY())
                            .toAlignedRect();
    return local.translated(chart.mapToGlobal(QPoint(0, 0)));
  }

  friend class ChartAccessible;
  const ChartAccessible& owner_;
  const Kind kind_;
  const int index_;
};

ChartAccessible::ChartAccessible(PalvexChartWidget* chart)
    : QAccessibleWidget(chart, QAccessible::Chart) {}

// PartOf's resize fills unused slots with 0, and an id is deleted only if Qt still resolves it to
// an interface.
ChartAccessible::~ChartAccessible() {
  // The parts point at this object: they go with it.
  std::vector<QAccessible::Id> ids = bars_;
  ids.insert(ids.end(), entries_.begin(), entries_.end());
  if (legend_) ids.push_back(legend_);
  for (QAccessible::Id id : ids) {
    if (QAccessible::accessibleInterface(id)) QAccessible::deleteAccessibleInterface(id);
  }
}

void ChartAccessible::Install() {
  // The function-local static runs installFactory once, however often Install is called.
  static const bool installed = (QAccessible::installFactory(&Factory), true);
  (void)installed;
}

PalvexChartWidget* ChartAccessible::chart() const {
  return static_cast<PalvexChartWidget*>(widget());
}

QString ChartAccessible::text(QAccessible::Text t) const {
  if (!chart()) return QString();
  // A name or description the host gave the widget comes first, as with
  // Qt's own widgets: a chart without a title is still named.
  switch (t) {
    case QAccessible::Name:
      return chart()->accessibleName().isEmpty() ? chart()->chartTitle()
                                                 : chart()->accessibleName();
    case QAccessible::Description:
      return chart()->accessibleDescription().isEmpty() ? chart()->chartSubTitle()
                                                        : chart()->accessibleDescription();
    default:
      return QAccessibleWidget::text(t);
  }
}

int ChartAccessible::childCount() const {
  // The extra child is the legend, kept last at index count().
  return chart() ? chart()->count() + 1 : 0;
}

QAccessibleInterface* ChartAccessible::child(int index) const {
  const int bars = chart() ? chart()->count() : 0;
  if (index < 0 || index > bars) return nullptr;
  return index < bars ? PartOf(Kind::Bar, index) : PartOf(Kind::Legend, 0);
}

int ChartAccessible::indexOfChild(const QAccessibleInterface* child) const {
  const int bar = IndexOf(child, Kind::Bar);
  if (bar >= 0 || !chart()) return bar;
  // The legend's index is count(), matching child().
  return IndexOf(child, Kind::Legend) == 0 ? chart()->count() : -1;
}

// Each part knows its place: a reader asks every part of a long chart.
int ChartAccessible::IndexOf(const QAccessibleInterface* child, Kind kind) const {
  // Rejects parts of another chart, of another kind, or ones gone invalid.
  const auto* part = dynamic_cast<const Part*>(child);
  if (!part || &part->owner_ != this || part->kind_ != kind || !part->isValid()) return -1;
  return part->index_;
}

QAccessibleInterface* ChartAccessible::childAt(int x, int y) const {
  // Asks each child in turn, so parts are created as a side effect; invisible ones never match.
  for (int i = 0; i < childCount(); ++i) {
    QAccessibleInterface* c = child(i);
    if (!c->state().invisible && c->rect().contains(x, y)) return c;
  }
  return nullptr;
}

QAccessibleInterface* ChartAccessible::focusChild() const {
  const int column = chart() ? ShownColumn(*chart()) : -1;
  // chart() being null gives column -1, which returns before chart() is dereferenced.
  if (column < 0 || column >= chart()->count() || !chart()->hasFocus()) return nullptr;
  return child(column);
}

QAccessibleInterface* ChartAccessible::Entry(int index) const {
  return chart() && index >= 0 && index < chart()->count() ? PartOf(Kind::Entry, index) : nullptr;
}

QAccessibleInterface* ChartAccessible::PartOf(Kind kind, int index) const {
  // A zero id means "not yet registered"; the vectors grow on demand up to the requested index.
  QAccessible::Id* id = &legend_;
  if (kind != Kind::Legend) {
    std::vector<QAccessible::Id>& ids = kind == Kind::Bar ? bars_ : entries_;
    if (static_cast<int>(ids.size()) <= index) ids.resize(static_cast<std::size_t>(index) + 1, 0);
    id = &ids[static_cast<std::size_t>(index)];
  }
  // Registered only once, so Qt keeps one stable interface per part across queries.
  if (!*id) *id = QAccessible::registerAccessibleInterface(new Part(*this, kind, index));
  return QAccessible::accessibleInterface(*id);
}

// Only while an assistive tool listens: Qt drops the events otherwise.
void ChartAccessible::AnnounceSelection(PalvexChartWidget& chart, int previous, int now) {
  // Qt drops these events when no assistive tool is listening, so nothing is built then.
  if (!QAccessible::isActive()) return;
  // An out-of-range previous column sends no removal, but the new selection is still announced.
  if (previous >= 0 && previous < chart.count()) {
    QAccessibleEvent removed(&chart, QAccessible::SelectionRemove);
    removed.setChild(previous);
    QAccessible::updateAccessibility(&removed);
  }
  if (now < 0 || now >= chart.count()) return;
  QAccessibleEvent added(&chart, QAccessible::Selection);
  // The child number is the bar index, which equals the bar's child index.
  added.setChild(now);
  QAccessible::updateAccessibility(&added);
  AnnounceFocus(chart);
}

int ChartAccessible::ShownColumn(PalvexChartWidget& chart) {
  // A selected column is reported only while its bar slot exists; otherwise -1.
  return SelectedBarSlot(StateOf(chart)) ? chart.selectedColumn() : -1;
}

void ChartAccessible::AnnounceFocus(PalvexChartWidget& chart) {
  const int column = ShownColumn(chart);
  // Focus is announced only for an in-range shown column while the widget has focus.
  if (!QAccessible::isActive() || !chart.hasFocus() || column < 0 || column >= chart.count())
    return;
  QAccessibleEvent focus(&chart, QAccessible::Focus);
  focus.setChild(column);
  QAccessible::updateAccessibility(&focus);
}

}  // namespace palvex
