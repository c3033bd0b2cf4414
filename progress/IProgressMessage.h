#pragma once

#include <string>

// What a long operation tells its user while it runs, and how it learns that the user wants
// it stopped. The display behind it is the implementer's.
template <typename Text>
class IProgressMessage {
public:
    virtual ~IProgressMessage() = default;

    virtual void SetSubMessage(const Text& text) = 0;
    virtual void SetSubProgress(float fraction) = 0;
    virtual void SetMessage(const Text& text) = 0;
    // Whether SetMessage's text is shown to anyone: a run makes one for every file only then.
    virtual bool ShowsMessages() const { return true; }
    // fraction runs from 0.0 (nothing done) to 1.0 (all done).
    virtual void SetProgress(float fraction) = 0;
    // Shows the display with this title and clears an abort request.
    virtual void Open(const Text& title) = 0;
    // True once the user has confirmed that the run is to stop, until the next Open.
    virtual bool IsAborted() = 0;
    virtual void Close() = 0;
};

using ProgressMessage = IProgressMessage<std::string>;
