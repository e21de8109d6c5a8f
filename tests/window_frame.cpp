// Where the client area of a top-level window lies inside the window, as Windows reckons it:
//   window_frame.exe TITLE   prints "left top right bottom", the frame's widths in pixels.
// The real-display test runs it under Wine, which draws the frame inside the X window, so that
// the test finds the controls it clicks. Exit status 1 when no window has that title.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>

int main()
{
    // The coordinates of the screen, not those of a scaled, DPI-unaware program.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 2) {
        std::fputs("usage: window_frame.exe TITLE\n", stderr);
        return 2;
    }
    const HWND window = FindWindowW(nullptr, arguments[1]);
    LocalFree(arguments);
    RECT outer{};
    RECT client{};
    POINT origin{0, 0};
    if (window == nullptr || !GetWindowRect(window, &outer) || !GetClientRect(window, &client) ||
        !ClientToScreen(window, &origin))
        return 1;
    std::printf("%ld %ld %ld %ld\n", origin.x - outer.left, origin.y - outer.top,
                outer.right - (origin.x + client.right), outer.bottom - (origin.y + client.bottom));
    return 0;
}
