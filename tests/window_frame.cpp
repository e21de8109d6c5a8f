// Where the frame and the client area of a top-level window lie inside the window, as Windows
// reckons them:
//   window_frame.exe TITLE   prints "l t r b L T R B": the client area's distance from the
//                            window's edges, then the part of those that Windows 10 and 11 leave
//                            invisible (the resize borders left, right and below, which the
//                            system draws transparent and Qt leaves out of the frame).
// The real-display test runs it under Wine, which draws the whole frame inside the X window,
// resize borders included, so that the test finds the frame as a Windows desktop shows it and
// the controls it clicks. Exit status 1 when no window has that title.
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
    long border = 0;
    if ((GetWindowLongW(window, GWL_STYLE) & (WS_THICKFRAME | WS_DLGFRAME)) != 0) {
        const UINT dpi = GetDpiForWindow(window);
        border = GetSystemMetricsForDpi(SM_CXSIZEFRAME, dpi) + GetSystemMetricsForDpi(SM_CXPADDEDBORDER, dpi);
    }
    std::printf("%ld %ld %ld %ld %ld 0 %ld %ld\n", origin.x - outer.left, origin.y - outer.top,
                outer.right - (origin.x + client.right), outer.bottom - (origin.y + client.bottom), border, border,
                border);
    return 0;
}
