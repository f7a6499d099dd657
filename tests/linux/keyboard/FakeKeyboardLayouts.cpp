/*
 * Answers as KDE's keyboard layout service on a given D-Bus connection. FakeKeyboardLayouts
 * exports the object and runs its slots on a separate thread, while the test changes and reads the
 * same object from its own thread. The mutex guards the current index and the recorded selections;
 * the list and the hung flag are const and need no lock.
 */
#include "FakeKeyboardLayouts.h"

#include <QDBusMetaType>

namespace quorelle::test {
namespace {

const QString kService = QStringLiteral("org.kde.keyboard");
const QString kPath = QStringLiteral("/Layouts");

}  // namespace

QDBusArgument& operator<<(QDBusArgument& argument, const FakeLayout& layout) {
    // The three strings travel as one structure, and the reading operator below must take them in
    // the same order.
    argument.beginStructure();
    argument << layout.shortName << layout.variant << layout.longName;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, FakeLayout& layout) {
    argument.beginStructure();
    argument >> layout.shortName >> layout.variant >> layout.longName;
    argument.endStructure();
    return argument;
}

FakeKeyboardLayoutsObject::FakeKeyboardLayoutsObject(QList<FakeLayout> layouts, uint current,
                                                     bool hung)
    : layouts_(std::move(layouts)), hung_(hung), current_(current) {}

void FakeKeyboardLayoutsObject::setCurrent(uint index) {
    const std::lock_guard lock(mutex_);
    current_ = index;
}

std::vector<uint> FakeKeyboardLayoutsObject::selections() const {
    const std::lock_guard lock(mutex_);
    return selections_;
}

QList<FakeLayout> FakeKeyboardLayoutsObject::getLayoutsList() {
    if (hangs()) {
        // The value is not sent: hangs() has marked the reply as delayed, and no reply ever
        // follows.
        return {};
    }
    return layouts_;
}

uint FakeKeyboardLayoutsObject::getLayout() {
    if (hangs()) {
        return 0;
    }
    const std::lock_guard lock(mutex_);
    return current_;
}

bool FakeKeyboardLayoutsObject::setLayout(uint index) {
    if (hangs()) {
        return false;
    }
    const std::lock_guard lock(mutex_);
    // Recorded before the range check, so refused selections are visible too. With two layouts,
    // index 2 is recorded, returns false and leaves the current index alone.
    selections_.push_back(index);
    if (index >= static_cast<uint>(layouts_.size())) {
        return false;
    }
    current_ = index;
    return true;
}

bool FakeKeyboardLayoutsObject::hangs() {
    if (hung_) {
        setDelayedReply(true);
    }
    return hung_;
}

FakeKeyboardLayouts::FakeKeyboardLayouts(QDBusConnection connection, QList<FakeLayout> layouts,
                                         uint current, bool hung)
    : connection_(std::move(connection)),
      object_(std::make_unique<FakeKeyboardLayoutsObject>(std::move(layouts), current, hung)) {
    // QtDBus can only marshal the list once both types are registered, so this comes before the
    // object is exported.
    qDBusRegisterMetaType<FakeLayout>();
    qDBusRegisterMetaType<QList<FakeLayout>>();
    object_->moveToThread(&thread_);
    thread_.start();
    // The object goes first, so that whoever sees the service name finds the object behind it.
    isServing_ =
        connection_.registerObject(kPath, object_.get(), QDBusConnection::ExportAllSlots) &&
        connection_.registerService(kService);
}

FakeKeyboardLayouts::~FakeKeyboardLayouts() {
    // Calls are cut off first, then the thread is stopped. A QThread must not be destroyed while
    // it runs, and the object is deleted only after its thread has ended.
    connection_.unregisterService(kService);
    connection_.unregisterObject(kPath);
    thread_.quit();
    thread_.wait();
}

}  // namespace quorelle::test
