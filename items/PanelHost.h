#pragma once
// What a source needs from the panel that owns it. The panel (a widget) implements it; tests use a
// recording stand-in. Everything here runs on the UI thread; a reading worker reaches the panel only
// through tasks posted to its worker link.

#include <cstdint>
#include <memory>
#include <string>

#include "items/FileInfo.h"
#include "items/SourceError.h"

namespace tp {

class CFinder;

// Flags of PanelHost::OpenPath.
constexpr unsigned kOpenQuiet = 0x01;            // no error messages
constexpr unsigned kOpenNoPrompt = 0x02;         // a missing or not ready volume fails at once, unasked
constexpr unsigned kOpenParentOnFailure = 0x10;  // on a failure other than kOpenInvalid, try the parents
constexpr unsigned kOpenKeepHistory = 0x20;      // keep the history position (going back)
constexpr unsigned kOpenOtherRoot = 0x40;        // on kOpenInvalid, fall back along the folder history

class PanelHost {
public:
    virtual ~PanelHost() = default;

    // 0 for the left panel, 1 for the right one.
    virtual int Side() const = 0;
    // Shows a text in the status bar; nullptr restores the idle text.
    virtual void ShowStatus(const std::string* text) = 0;
    // Opens a path in the panel (open flags of the panel); false when it could not be opened.
    virtual bool OpenPath(const std::string& path, unsigned flags) = 0;
    // Corrects the selection total by the bytes added and removed.
    virtual void UpdateSelectionInfo(uint64_t added, uint64_t removed) = 0;
    // Redraws the information lines.
    virtual void UpdateInfoLines() = 0;
    // Shows or hides the Stop button while a worker reads.
    virtual void SetBusy(bool busy) = 0;
    // Tells the user of a failure met by a walk on the UI thread (counting sizes, collecting files).
    virtual void ShowWalkError(const SourceError& error) = 0;

    // The messages of a reading worker, delivered on the UI thread.
    virtual void OnAddItem(std::unique_ptr<FileInfo> item) = 0;
    virtual void OnStatus(const std::string* text, unsigned textId) = 0;
    virtual void OnReadDone() = 0;
    virtual void OnOpened(CFinder* source) = 0;
};

}  // namespace tp
