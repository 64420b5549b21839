// Lets the widget tests open real windows on a bare virtual X server.
//
// Without a window manager the ICCCM and EWMH atoms (WM_PROTOCOLS, WM_STATE, ...) do not exist yet; JUCE 7
// looks them up without creating them and then sets or reads window properties with atom 0, which the
// server answers with a fatal BadAtom error. Interning them before JUCE connects (this runs before main),
// as a window manager would, fixes that. The connection stays open
// for the whole run: a virtual server that loses its last client resets and forgets its atoms.

#include <dlfcn.h>
#include <cstdlib>
#include <initializer_list>

namespace
{
struct InternWindowManagerAtoms
{
    InternWindowManagerAtoms()
    {
        if (std::getenv ("DISPLAY") == nullptr)
            return;

        auto* x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (x11 == nullptr)
            return;

        using OpenDisplay = void* (*) (const char*);
        using InternAtom = unsigned long (*) (void*, const char*, int);
        auto openDisplay = reinterpret_cast<OpenDisplay> (dlsym (x11, "XOpenDisplay"));
        auto internAtom = reinterpret_cast<InternAtom> (dlsym (x11, "XInternAtom"));

        if (openDisplay == nullptr || internAtom == nullptr)
            return;

        if (auto* display = openDisplay (nullptr))
            for (const char* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_STATE", "WM_CHANGE_STATE",
                                     "_NET_WM_PING", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_FULLSCREEN",
                                     "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_COMBO",
                                     "_NET_FRAME_EXTENTS", "_NET_WORKAREA", "_NET_WM_ALLOWED_ACTIONS", "_MOTIF_WM_HINTS" })
                internAtom (display, name, 0);
    }
} internWindowManagerAtoms;
} // namespace
