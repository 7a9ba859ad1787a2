// Every GUI test process runs on a virtual display of its own.
//
// With one display shared by all the test processes that run at once, a window another process
// opens takes the keyboard focus from the window under test, whose text editors then close in
// mid-typing. A display per process ends that: the process's windows are the only ones on it. The
// display is an Xvfb server started before any other static object (the framework may open its
// connection from one) and stopped when the process ends; the kernel stops it too if the process
// dies first.
// VAZ_TEST_DISPLAY=shared keeps the display the process was given, to watch the tests run.
//
// This file is compiled into each GUI suite rather than taken from the support library, which
// would leave it out: nothing refers to it. For the same reason it is where each GUI suite asks
// for the application's named fonts (support/gui/NamedFonts.h) and for each suite to leave the
// globals as it found them (support/gui/SuiteGlobals.h).

#include "support/gui/NamedFonts.h"
#include "support/gui/SuiteGlobals.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
class PrivateDisplay
{
public:
    PrivateDisplay()
    {
        const auto* choice = std::getenv ("VAZ_TEST_DISPLAY");

        if (choice == nullptr || std::strcmp (choice, "shared") != 0)
            startServer();

        makeWindowManagerAtoms();
    }

    ~PrivateDisplay()
    {
        if (server <= 0)
            return;

        kill (server, SIGTERM);
        waitpid (server, nullptr, 0);
    }

    PrivateDisplay (const PrivateDisplay&) = delete;
    PrivateDisplay& operator= (const PrivateDisplay&) = delete;

private:
    /** Xvfb picks a free display number and writes it to the pipe once it accepts clients. */
    void startServer()
    {
        int numberPipe[2];

        if (pipe (numberPipe) != 0)
            return;

        server = fork();

        if (server == 0)
        {
            prctl (PR_SET_PDEATHSIG, SIGKILL);
            close (numberPipe[0]);
            const auto quiet = open ("/dev/null", O_WRONLY);
            dup2 (quiet, STDOUT_FILENO);
            dup2 (quiet, STDERR_FILENO);
            const auto fd = std::to_string (numberPipe[1]);
            execlp ("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
                    static_cast<char*> (nullptr));
            _exit (127);
        }

        close (numberPipe[1]);
        std::string number;
        char c = 0;

        while (server > 0 && read (numberPipe[0], &c, 1) == 1 && c != '\n')
            number += c;

        close (numberPipe[0]);

        if (number.empty())
        {
            // No Xvfb here: the tests use the display they were given.
            if (server > 0)
                waitpid (server, nullptr, 0);
            server = -1;
            return;
        }

        setenv ("DISPLAY", (":" + number).c_str(), 1);
    }

    /** A bare virtual display runs no window manager, so nobody has made the window-manager atoms
        that the framework only looks up when it starts, and opening a window then fails on the
        missing "WM_PROTOCOLS". This makes them on a connection kept open for the whole run (the
        display would forget them when its last client left). */
    void makeWindowManagerAtoms()
    {
        auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);

        if (x11 == nullptr)
            return;

        using OpenDisplay = void* (*) (const char*);
        using InternAtom = unsigned long (*) (void*, const char*, int);
        auto openDisplay = reinterpret_cast<OpenDisplay> (dlsym (x11, "XOpenDisplay"));
        auto internAtom = reinterpret_cast<InternAtom> (dlsym (x11, "XInternAtom"));

        if (openDisplay == nullptr || internAtom == nullptr || (display = openDisplay (nullptr)) == nullptr)
            return;

        for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_STATE", "WM_CHANGE_STATE" })
            internAtom (display, name, 0);
    }

    pid_t server = -1;
    void* display = nullptr;
};

const PrivateDisplay privateDisplay __attribute__ ((init_priority (101)));
[[maybe_unused]] const auto namedFonts = (resolveNamedFontsForTheWholeRun(), true);
[[maybe_unused]] const auto restoredGlobals = (restoreGlobalsAfterEachSuite(), true);
} // namespace
