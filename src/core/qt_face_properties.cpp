#include "core/qt_face_properties.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QStringList>
#include <array>
#include <cmath>

#include "control/palvex_chart.h"
#include "core/chart_changes.h"
#include "core/host_look.h"
#include "core/property_access.h"
#include "platform/chart_error.h"
#include "platform/qt/qt_text.h"
#include "theme/themes.h"

namespace palvex {

namespace {

using Kind = QtFaceProperty::Kind;

// Only the names whose type or unit differs from the automation property's:
// every other widget name is the automation name in lowerCamel, which the
// automation lookup takes in any case.
constexpr std::array<QtFaceProperty, 16> kProperties = {{
    {"theme", "ActiveTheme", Kind::Theme},
    {"backColor", "BackColor", Kind::QtColor},
    {"foreColor", "ForeColor", Kind::QtColor},
    {"marginTop", "MarginTop", Kind::Margin},
    {"marginBottom", "MarginBottom", Kind::Margin},
    {"marginLeft", "MarginLeft", Kind::Margin},
    {"marginRight", "MarginRight", Kind::Margin},
    // The control stores any number here (IntersectMinor would keep a NaN).
    {"intersectMajor", "IntersectMajor", Kind::Number},
    {"intersectMinor", "IntersectMinor", Kind::Number},
    {"maxY", "MaxY", Kind::Number},
    {"legendVisible", nullptr, Kind::Legend},
    {"barColors", nullptr, Kind::BarColors},
    {"titleFont", nullptr, Kind::TitleFont},
    {"labelFont", nullptr, Kind::LabelFont},
    {"valueSuffix", nullptr, Kind::ValueSuffix},
    {"valueDecimals", nullptr, Kind::ValueDecimals},
}};

void RefuseUnless(bool valid) {
  if (!valid) throw ChartError(kErrInvalidPropertyValue);
}

// The type of the widget's property of that name, which a value written
// under it takes; none for an automation name.
QMetaType WidgetType(const QString& name) {
  if (const QtFaceProperty* face = FindQtFaceProperty(name)) {
    switch (face->kind) {
      case Kind::QtColor:
        return QMetaType::fromType<QColor>();
      case Kind::Margin:
      case Kind::Number:
        return QMetaType::fromType<double>();
      case Kind::Theme:
      case Kind::ValueDecimals:
        return QMetaType::fromType<int>();
      case Kind::Legend:
        return QMetaType::fromType<bool>();
      case Kind::BarColors:
        return QMetaType::fromType<QList<QColor>>();
      case Kind::TitleFont:
      case Kind::LabelFont:
        return QMetaType::fromType<QFont>();
      case Kind::ValueSuffix:
        return QMetaType::fromType<QString>();
    }
  }
  // Every other widget name is the automation name in lowerCamel, of the
  // automation property's type.
  const PropertyInfo* property = FindProperty(FromQString(name));
  if (!property) return {};
  QString lowerCamel = QString::fromLatin1(property->name.data(), property->name.size());
  lowerCamel[0] = lowerCamel[0].toLower();
  if (name != lowerCamel) return {};
  switch (property->type) {
    case TypeId::Bool:
      return QMetaType::fromType<bool>();
    case TypeId::I4:
      return QMetaType::fromType<int>();
    case TypeId::R8:
      return QMetaType::fromType<double>();
    case TypeId::String:
      return QMetaType::fromType<QString>();
    default:
      return {};
  }
}

// A value as a write of the widget's property of that name converts it
// (QMetaProperty::write): by Qt's conversions, a theme also by its name;
// a null value puts back the control's own where the widget has a reset
// (fonts, the unit), else is the type's default. A value the type cannot
// take raises Invalid property value.
QVariant AsWidgetValue(const QString& name, const QVariant& value) {
  const QMetaType type = WidgetType(name);
  if (!type.isValid()) return value;
  if (value.isNull() && !value.isValid()) {
    const QtFaceProperty* face = FindQtFaceProperty(name);
    const bool resettable =
        face && (face->kind == Kind::TitleFont || face->kind == Kind::LabelFont ||
                 face->kind == Kind::ValueSuffix);
    return resettable ? value : QVariant(type);
  }
  if (name == QLatin1String("theme") && value.typeId() == QMetaType::QString) {
    static const QStringList names = {"PersianGulf", "Sky", "Neon", "Normal", "Palette"};
    if (const qsizetype named = names.indexOf(value.toString()); named >= 0)
      return static_cast<int>(named);
  }
  QVariant converted = value;
  if (converted.metaType() != type) RefuseUnless(converted.convert(type));
  return converted;
}

}  // namespace

const QtFaceProperty* FindQtFaceProperty(const QString& name) {
  for (const QtFaceProperty& p : kProperties) {
    if (name == QLatin1String(p.name)) return &p;
  }
  return nullptr;
}

QVariant ReadQtFaceProperty(PalvexChart& chart, const QtFaceProperty& property) {
  switch (property.kind) {
    case Kind::Legend:
      return chart.state().legendVisible;
    case Kind::BarColors:
      return QVariant::fromValue(BarColors(chart));
    case Kind::TitleFont:
      return TitleFont(chart);
    case Kind::LabelFont:
      return LabelFont(chart);
    case Kind::ValueSuffix:
      return ValueSuffix(chart);
    case Kind::ValueDecimals:
      return ValueDecimals(chart);
    case Kind::QtColor:
      // Unsigned: a system colour has the high bit set (a new chart's back
      // colour is one), which no signed 32-bit number holds.
      return ToQColor(static_cast<Color>(
          ReadProperty(chart, PropertyByName(QLatin1String(property.automationName))).ToUI4()));
    default:
      return ToQVariant(
          ReadProperty(chart, PropertyByName(QLatin1String(property.automationName))));
  }
}

void WriteQtFaceProperty(PalvexChart& chart, const QtFaceProperty& property,
                         const QVariant& value) {
  if (property.kind == Kind::Legend) {
    RefuseUnless(value.canConvert<bool>());
    const bool visible = value.toBool();
    // A panel already in that state needs no redraw.
    if (visible == chart.state().legendVisible) return;
    chart.ShowLegend(!visible);
    chart.Refresh();
    return;
  }
  const auto font = [&]() -> std::optional<QFont> {
    if (value.isNull()) return std::nullopt;
    RefuseUnless(value.canConvert<QFont>());
    return value.value<QFont>();
  };
  // The host's styling is no property the control redraws for: a finished
  // chart is drawn again with it, so the next picture shows it.
  const auto redrawFinished = [&] {
    if (chart.state().animationDone) chart.Refresh();
  };
  switch (property.kind) {
    case Kind::BarColors:
      RefuseUnless(value.canConvert<QList<QColor>>());
      SetBarColors(chart, value.value<QList<QColor>>());
      return redrawFinished();
    case Kind::TitleFont:
      SetTitleFont(chart, font());
      return redrawFinished();
    case Kind::LabelFont:
      SetLabelFont(chart, font());
      return redrawFinished();
    case Kind::ValueSuffix:
      // As the widget's QString: a list is no text, not an empty one.
      RefuseUnless(value.isNull() || value.canConvert<QString>());
      SetValueSuffix(chart, value.isNull() ? std::nullopt : std::optional(value.toString()));
      return redrawFinished();
    case Kind::ValueDecimals: {
      bool number = false;
      const int decimals = value.toInt(&number);
      RefuseUnless(number);
      SetValueDecimals(chart, decimals);
      return redrawFinished();
    }
    default:
      break;
  }
  QVariant written = value;
  switch (property.kind) {
    case Kind::QtColor:
      RefuseUnless(value.canConvert<QColor>() && value.value<QColor>().isValid());
      written = value.value<QColor>();
      break;
    case Kind::Margin: {
      bool number = false;
      const double pixels = value.toDouble(&number);
      RefuseUnless(number && std::isfinite(pixels) && pixels >= 0);
      written = pixels;
      break;
    }
    case Kind::Number: {
      bool number = false;
      const double v = value.toDouble(&number);
      RefuseUnless(number && std::isfinite(v));
      written = v;
      break;
    }
    case Kind::Theme: {
      bool number = false;
      const int theme = value.toInt(&number);
      RefuseUnless(number && IsNamedTheme(theme));
      if (theme == kHostTheme) {
        UsePaletteTheme(chart, QGuiApplication::palette());
        return redrawFinished();
      }
      written = theme;
      break;
    }
    default:
      break;
  }
  WriteProperty(chart, PropertyByName(QLatin1String(property.automationName)), ToVariant(written));
}

QVariant ReadPropertyNamed(PalvexChart& chart, const QString& name) {
  if (const QtFaceProperty* face = FindQtFaceProperty(name))
    return ReadQtFaceProperty(chart, *face);
  return ToQVariant(ReadProperty(chart, PropertyByName(name)));
}

void WritePropertyNamed(PalvexChart& chart, const QString& name, const QVariant& value) {
  const QVariant typed = AsWidgetValue(name, value);
  if (const QtFaceProperty* face = FindQtFaceProperty(name)) {
    AllOrNothing(chart, [&] { WriteQtFaceProperty(chart, *face, typed); });
    return;
  }
  const PropertyInfo& property = PropertyByName(name);
  const Variant v = ToVariant(typed);
  AllOrNothing(chart, [&] { WriteProperty(chart, property, v); });
}

}  // namespace palvex
