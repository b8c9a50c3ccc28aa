#pragma once
// The application object the test host lends the exports, whose language the test
// chooses.
#include "host/host_interface.h"

namespace terrain {

class language_host final : public host_interface {
public:
    explicit language_host(bool japanese) : japanese_(japanese) {}

    // While asked, checks that the first word of `record` still holds `untouched`.
    void watch(const void* record, std::int32_t untouched) {
        record_ = static_cast<const std::int32_t*>(record);
        untouched_ = untouched;
    }

    int times_asked() const { return asked_; }
    bool record_untouched_when_asked() const { return record_untouched_; }

    bool TERRAIN_THISCALL is_japanese_ui(std::int32_t argument) override;

private:
    bool japanese_;
    int asked_ = 0;
    const std::int32_t* record_ = nullptr;
    std::int32_t untouched_ = 0;
    bool record_untouched_ = true;
};

}  // namespace terrain
