#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QList>
#include <QObject>
#include <QString>
#include <QThread>
#include <memory>
#include <mutex>
#include <vector>

namespace quorelle::test {

// One entry of the layout list as KDE's keyboard service sends it.
struct FakeLayout {
    QString shortName;
    QString variant;
    QString longName;
};

QDBusArgument& operator<<(QDBusArgument& argument, const FakeLayout& layout);
const QDBusArgument& operator>>(const QDBusArgument& argument, FakeLayout& layout);

}  // namespace quorelle::test

Q_DECLARE_METATYPE(quorelle::test::FakeLayout)

namespace quorelle::test {

// KDE's keyboard layouts object: the list, the current index, and the selections made.
// A hung object takes every call and never answers it.
class FakeKeyboardLayoutsObject final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.KeyboardLayouts")

  public:
    FakeKeyboardLayoutsObject(QList<FakeLayout> layouts, uint current, bool hung);

    void setCurrent(uint index);
    std::vector<uint> selections() const;

  public slots:
    QList<FakeLayout> getLayoutsList();
    uint getLayout();
    bool setLayout(uint index);

  private:
    // Whether the call was left unanswered.
    bool hangs();

    const QList<FakeLayout> layouts_;
    const bool hung_;
    mutable std::mutex mutex_;
    uint current_;
    std::vector<uint> selections_;
};

// Owns "org.kde.keyboard" on `connection` and serves the layouts object at "/Layouts" from a
// thread of its own, since the code under test calls it with blocking calls.
class FakeKeyboardLayouts {
  public:
    FakeKeyboardLayouts(QDBusConnection connection, QList<FakeLayout> layouts, uint current,
                        bool hung = false);
    FakeKeyboardLayouts(const FakeKeyboardLayouts&) = delete;
    FakeKeyboardLayouts& operator=(const FakeKeyboardLayouts&) = delete;
    ~FakeKeyboardLayouts();

    bool isServing() const { return isServing_; }
    FakeKeyboardLayoutsObject& layouts() { return *object_; }

  private:
    QDBusConnection connection_;
    std::unique_ptr<FakeKeyboardLayoutsObject> object_;
    QThread thread_;
    bool isServing_ = false;
};

}  // namespace quorelle::test
