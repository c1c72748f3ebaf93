// twinpane-terminal-job: what a terminal runs for Twinpane's archivers (see archivers/TerminalJob.h).

#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "app/Texts.h"
#include "archivers/TerminalJob.h"
#include "platform/ProcessLauncher.h"
#include "platform/TempFiles.h"

namespace {

volatile std::sig_atomic_t g_hungUp = 0;

// Closing the terminal or Ctrl+C ends the archiver (which gets the default handling back at its start),
// but this program stays to delete the list file.
void NoteSignal(int signal) {
    if (signal == SIGHUP) g_hungUp = 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<tp::TerminalJob> job =
        tp::ParseTerminalJob(std::vector<std::string>(argv + 1, argv + argc));
    if (!job) {
        std::cerr << "twinpane-terminal-job: Twinpane starts this program in a terminal for its archivers.\n";
        return 2;
    }
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    for (int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) sigaction(signal, &action, nullptr);

    int status = 0;
    if (!job->folder.empty() && ::chdir(job->folder.c_str()) != 0) {
        std::cerr << job->folder << ": " << std::strerror(errno) << "\n";
        status = 1;
    }
    for (size_t i = 0; status == 0 && i < job->runs.size(); ++i) {
        status = tp::ProcessLauncher::RunAndWait(job->runs[i]);
        if (status < 0) {
            std::cerr << job->runs[i][0] << ": " << std::strerror(-status) << "\n";
            status = 127;
        }
    }
    if (!job->removeFile.empty()) tp::RemoveFile(job->removeFile);
    if (!g_hungUp) {
        std::cout << "\n" << tp::FormatText(job->closingText, std::to_string(status)) << std::flush;
        std::string line;
        std::getline(std::cin, line);
    }
    return status;
}
