#pragma once

#include <QWidget>

#include "quorelle/screens/SliderRange.h"
#include "quorelle/screens/ValueFormat.h"

class QLabel;

namespace quorelle {

class AppSlider;

// A labelled slider: its title and its value as text above the slider. The title and value
// line up with the ends of the track, which lie half a thumb inside the field's edges.
class SliderField : public QWidget {
    Q_OBJECT

  public:
    SliderField(const QString& title, SliderRange range, ValueFormat format,
                QWidget* parent = nullptr);

    void setValue(double value, const QString& valueText);
    QString valueText() const;
    AppSlider& slider() { return *slider_; }

  Q_SIGNALS:
    void valueDragged(double value);

  private:
    QLabel* value_;
    AppSlider* slider_;
};

}  // namespace quorelle
