#pragma once

#include <memory>
#include <string>

#include "KeyTable.h"
#include "UinputDevicePath.h"
#include "quorelle/ports/KeyEventPoster.h"

struct libevdev_uinput;

namespace quorelle {

// Posts the core's keys through one virtual keyboard, created at construction because the
// desktop needs a moment to notice a new input device before it reads keys from it. When the
// device cannot be created (no uinput, no permission) nothing is posted; the reason is written
// to stderr once.
class UinputKeyPoster : public KeyEventPoster {
  public:
    explicit UinputKeyPoster(const std::string& uinputPath = kUinputDevicePath);
    ~UinputKeyPoster() override;

    UinputKeyPoster(const UinputKeyPoster&) = delete;
    UinputKeyPoster& operator=(const UinputKeyPoster&) = delete;

    void postKey(const KeyEvent& event) override;
    void postMediaKey(const MediaKeyEvent& event) override;

  private:
    struct DeviceDeleter {
        void operator()(libevdev_uinput* device) const;
    };

    void createDevice(const std::string& uinputPath);
    void write(const std::vector<EvdevKeyEvent>& events);

    int uinputDescriptor_ = -1;
    std::unique_ptr<libevdev_uinput, DeviceDeleter> device_;
};

}  // namespace quorelle
