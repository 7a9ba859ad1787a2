#pragma once

/** Tells the user that the first synthesizer's local patch file was found damaged and rebuilt.
    Injected so that tests can observe it. */
class LocalPatchFileNotice
{
public:
    virtual ~LocalPatchFileNotice() = default;

    virtual void show() = 0;

    /** The framework's asynchronous message box "Local Patch File Error". Defined in
        the GUI layer. */
    static LocalPatchFileNotice& messageBox();
};
