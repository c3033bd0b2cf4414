#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ui {

// What a run tells a record of its operations as it goes, so that the run can be taken back
// later, even after the process was killed. The keeping of the record is the implementer's.
class IRunRecorder {
public:
    struct Operation {
        std::string source;
        std::string destination;
        bool copy = false;
        // The source's size and modification time as planned; read anew when not known.
        std::uint64_t size = 0;
        std::int64_t modified = 0;
        bool statusKnown = false;
    };

    virtual ~IRunRecorder() = default;

    // Once, before the first operation: every operation the run may carry out, in order.
    virtual void Planned(const std::vector<Operation>& operations) = 0;
    // Right after operation number index (of Planned's list) was tried: 0 when it succeeded,
    // else the C error number.
    virtual void Done(std::size_t index, int error) = 0;
    // Once, when the run is over (also after an abort).
    virtual void Ended() = 0;
};

}  // namespace ui
