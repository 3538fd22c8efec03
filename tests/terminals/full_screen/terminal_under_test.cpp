/*
 * Gives a check its own process with one terminal entry loaded, and collects what code prints. The
 * parent forks, the child loads the entry and runs the check, and the resulting text comes back
 * through a pipe, empty meaning success. A load failure travels the same way, in place of the
 * check's text. Capturing output is separate: it points standard output at a temporary file while
 * the callback runs.
 */
#include "terminal_under_test.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

// Last: the terminal database header defines macros with everyday names.
#include <term.h>

namespace arenatown::testing {

namespace {

// The entry `type` names, loaded in this process; empty or why not.
std::string Load(const TerminalType& type) {
    std::string name = type.name;
    if (type.without != nullptr) {
        char directory[] = "/tmp/arenatown-terminfo-XXXXXX";
        if (mkdtemp(directory) == nullptr) return "cannot make a directory for the compiled entry";
        name += std::string("-without-") + type.without;
        const std::string source = std::string(directory) + "/entry.src";
        // The temporary stream closes at the end of this statement, so tic finds the whole file.
        // With xenl taken away the body starts "xenl@": the @ cancels the capability before use=
        // brings in the rest.
        std::ofstream(source) << name << "|" << type.name << " without " << type.without << ",\n\t"
                              << type.without << "@, use=" << type.name << ",\n";
        const std::string command = std::string("tic -o ") + directory + " " + source + " 2>&1";
        if (std::system(command.c_str()) != 0) return "tic could not compile " + name;
        setenv("TERMINFO", directory, 1);
        const int null = open("/dev/null", O_WRONLY);
        int status = 0;
        const bool loaded = setupterm(name.c_str(), null, &status) == 0;
        std::error_code ignored;  // a folder left behind fails no test
        std::filesystem::remove_all(directory, ignored);
        return loaded ? "" : "tic's entry for " + name + " does not load";
    }
    const int null = open("/dev/null", O_WRONLY);
    int status = 0;
    if (setupterm(name.c_str(), null, &status) != 0) return "no terminal database entry for " + name;
    return {};
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

}  // namespace

std::string Describe(const TerminalType& type) {
    return type.without == nullptr ? type.name : std::string(type.name) + " without " + type.without;
}

std::string InChildWithTerminal(const TerminalType& type, const std::function<std::string()>& check) {
    int result[2];
    if (pipe(result) != 0) return "no pipe";
    // Unflushed text would be copied into the child and could be printed twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return "no fork";
    if (child == 0) {
        close(result[0]);
        std::string text = Load(type);
        if (text.empty()) text = check();
        for (std::size_t sent = 0; sent < text.size();) {
            const ssize_t n = write(result[1], text.data() + sent, text.size() - sent);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        // Skips the exit handlers and output buffers inherited from the test runner.
        _exit(0);
    }
    // ReadAll sees the end only once no writing end is left open.
    close(result[1]);
    // Read before waiting: a child with more text than the pipe holds would block in write and
    // never exit.
    std::string text = ReadAll(result[0]);
    close(result[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        text += "\nthe check's process ended with status " + std::to_string(status);
    return text;
}

std::string CapturedOutput(const std::function<void()>& write) {
    std::FILE* file = std::tmpfile();
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    dup2(fileno(file), STDOUT_FILENO);
    write();
    dup2(saved, STDOUT_FILENO);
    close(saved);
    // The duplicated descriptor shares its offset with the file, so after writing it stands at the
    // end.
    lseek(fileno(file), 0, SEEK_SET);
    std::string text = ReadAll(fileno(file));
    std::fclose(file);
    return text;
}

}  // namespace arenatown::testing
