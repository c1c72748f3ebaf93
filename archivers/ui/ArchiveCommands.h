#pragma once
// The panel commands Pack (Shift+F1) and Extract (Shift+F2): the dialog, then the archiver.

#include "archivers/PackAndExtract.h"
#include "archivers/PackerTable.h"

namespace tp {

class CPanel;

class ArchiveCommands {
public:
    // `findTerminal` is asked only when an archiver is to run in a terminal.
    ArchiveCommands(PackerTable& packers, TerminalFinder findTerminal)
        : packers_(packers), findTerminal_(std::move(findTerminal)) {}

    // Pack: a packer and something to pack; Extract: the focused item is an archive.
    bool IsEnabled(const CPanel& panel, unsigned id) const;
    void Run(CPanel& panel, unsigned id);

private:
    void Pack(CPanel& panel);
    // Only an archive whose extension is a packer's name: a volume alone does nothing.
    void Extract(CPanel& panel);

    PackerTable& packers_;
    TerminalFinder findTerminal_;
};

}  // namespace tp
