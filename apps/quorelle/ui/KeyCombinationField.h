#pragma once

#include <QStringList>
#include <QWidget>

class QAbstractButton;

namespace quorelle {

// The picker's "press the keys" field: a field box showing a key combination as key caps, and
// a button that empties it. A click, or Space or Enter while it has the focus, asks to record.
// While it records it takes every key, Tab and Escape included, reports each press and release
// by the key's evdev code (where the key sits, whatever the layout), and ends recording when it
// loses the focus.
class KeyCombinationField : public QWidget {
    Q_OBJECT

  public:
    explicit KeyCombinationField(QWidget* parent = nullptr);

    // The keys shown as caps, then the prompt in muted text; the button shows beside a
    // combination that is not being recorded.
    void setContent(const QStringList& keyTitles, const QString& prompt, bool isRecording);
    const QStringList& keyTitles() const { return keyTitles_; }
    const QString& prompt() const { return prompt_; }
    QAbstractButton* clearButton() const { return clearButton_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  Q_SIGNALS:
    void recordingRequested();
    void recordingAbandoned();
    void keyPressed(unsigned int evdevCode);
    void keyReleased(unsigned int evdevCode);
    void clearClicked();

  protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    bool handleKey(QKeyEvent& event);
    // Paints one cap with its left edge at x; returns its right edge.
    int paintCap(QPainter& painter, const QString& title, int x) const;

    QStringList keyTitles_;
    QString prompt_;
    bool isRecording_ = false;
    QAbstractButton* clearButton_;
};

}  // namespace quorelle
