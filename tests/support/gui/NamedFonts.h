#pragma once

/** Makes the fonts of every test in the process find our typefaces by name, as they do in the
    application, for the whole run; the default look-and-feel stays the framework's. Call before
    the tests run. */
void resolveNamedFontsForTheWholeRun();
