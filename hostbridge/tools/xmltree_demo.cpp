// Shows an option file in the toolkit's parameter tree without a screen: reads the file, runs a
// script of user steps, renders the window to PNG, writes the document back and, on request,
// opens the viewer so that a person sees the stand-in's windows.
#include "afxwin.h"
#include "win32thread.h"
#include "mfcdesktop.h"
#include "mfcviewer.h"
#include "paramrows.h"
#include "pngfile.h"
#include "xmlparamtree.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>


namespace {

constexpr UINT kTreeId = 1000;
constexpr UINT kTabsId = 1040;
constexpr int kWidth = 360;
constexpr int kHeight = 520;
constexpr int kTabStrip = 32;

// The options window: tab strip on top, the tree below; stores every change in the document.
class DemoWindow : public CWnd
{
public:
    CXmlParamTree tree;
    std::set<CParamItem*> expanded;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_NOTIFY)
            return CWnd::WindowProc(message, wParam, lParam);
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom == kTabsId && header->code == UINT(TCN_SELCHANGE)) {
            tree.SetVisibleItems();
            return 0;
        }
        if (header->idFrom != kTreeId)
            return 0;
        CParamItem* item = reinterpret_cast<const ParamTreeNotify*>(lParam)->item;
        const int code = int(header->code);
        // A button reports a press, it holds no setting.
        if (code == PTREEN_ITEMCHANGED && item && item->Kind() != PITEM_BUTTON)
            tree.StoreItemValue(item);
        if (code == PTREEN_EXPANDING && item)
            expanded.insert(item);
        return 0;
    }
};

// Dispatches what is queued now: a marker posted behind it ends the loop.
void pump()
{
    constexpr UINT kMarker = WM_USER + 0x3A1;
    PostThreadMessageA(GetCurrentThreadId(), kMarker, 0, 0);
    MSG m{};
    while (GetMessageA(&m, nullptr, 0, 0) && m.message != kMarker)
        DispatchMessageA(&m);
}

bool renderPng(const char* path)
{
    RECT area{};
    std::vector<uint32_t> pixels;
    return mfcScreenImage(area, pixels) && gdiWritePng(path, area.right - area.left, area.bottom - area.top, pixels);
}

// The steps a person would take, one per line: "verb [argument] path|name".
class Script
{
public:
    explicit Script(DemoWindow& window) : m_window(window), m_tree(window.tree), m_list(*window.tree.ListWindow()) {}

    bool run(const std::string& line)
    {
        std::istringstream in(line);
        std::string verb;
        in >> verb;
        if (verb.empty() || verb[0] == '#')
            return true;
        std::string rest;
        std::getline(in >> std::ws, rest);
        if (verb == "splitter")
            return drag(std::atoi(rest.c_str()));
        if (verb == "tab")
            return tab(std::atoi(rest.c_str()));
        std::string argument;
        if (verb == "type" || verb == "spin" || verb == "pick" || verb == "choose") {
            const size_t blank = rest.find(' ');
            if (blank == std::string::npos)
                return false;
            argument = rest.substr(0, blank);
            rest = rest.substr(blank + 1);
        }
        const size_t bar = rest.find('|');
        const std::string path = rest.substr(0, bar);
        const std::string name = bar == std::string::npos ? "" : rest.substr(bar + 1);
        CParamItem* item = m_tree.ItemOf(path.c_str(), name.c_str());
        if (!item)
            return false;
        m_tree.EnsureVisible(item);
        m_list.SendMessage(WM_PAINT);
        const bool done = act(verb, argument, item);
        pump();
        m_list.SendMessage(WM_PAINT);
        return done;
    }

private:
    // A point of the row on the screen, x in list coordinates.
    POINT rowPoint(CParamItem* item, int x) const { return mfcUserScreenPoint(m_list, x, item->ValueRect().top + 13); }
    void openEditor(CParamItem* item) { mfcUserClickAt(rowPoint(item, item->ValueRect().left + 40)); }

    bool act(const std::string& verb, const std::string& argument, CParamItem* item)
    {
        if (verb == "expand")
            return mfcUserDoubleClick(rowPoint(item, 60));
        if (verb == "focus")
            return mfcUserClickAt(rowPoint(item, 60));
        openEditor(item);
        if (verb == "open") {
            // Leaves the editor or popup open, for a look at it.
            if (auto* colour = dynamic_cast<CParamItemColor*>(item))
                mfcUserMouseMove(mfcUserScreenPoint(*colour, 3 * 18 + 8, 8));
            return true;
        }
        if (verb == "type") {
            if (auto* number = dynamic_cast<CParamItemNumber*>(item)) {
                number->InnerEdit().SetWindowText(argument.c_str());
                number->SendMessage(WM_KEYDOWN, 20);
                return true;
            }
            auto* field = dynamic_cast<CParamItemEdit*>(item);
            if (!field)
                return false;
            field->SetSel(0, -1);
            for (char c : argument)
                field->SendMessage(WM_CHAR, WPARAM(static_cast<unsigned char>(c)));
            field->SendMessage(WM_KEYDOWN, VK_RETURN);
            return true;
        }
        if (verb == "spin") {
            auto* number = dynamic_cast<CParamItemNumber*>(item);
            if (!number)
                return false;
            number->Spin().Spin(std::atoi(argument.c_str()));
            number->SendMessage(WM_KEYDOWN, 20);
            return true;
        }
        if (verb == "pick") {
            auto* colour = dynamic_cast<CParamItemColor*>(item);
            const int cell = std::atoi(argument.c_str());
            if (!colour || cell < 0 || cell >= CParamItemColor::kPaletteSize)
                return false;
            colour->SendMessage(WM_PAINT);
            const RECT& r = CParamItemColor::Palette()[cell].cell;
            return mfcUserClickAt(mfcUserScreenPoint(*colour, r.left + 5, r.top + 5));
        }
        if (verb == "choose") {
            auto* combo = dynamic_cast<CParamItemCombo*>(item);
            if (!combo)
                return false;
            combo->UserChoose(std::atoi(argument.c_str()));
            return true;
        }
        if (verb == "button") {
            auto* button = dynamic_cast<CParamItemButton*>(item);
            if (!button)
                return false;
            // The click that opened the editor pressed it under the cursor and let go: that was
            // the button's click.
            return true;
        }
        return false;
    }

    bool drag(int x)
    {
        m_list.SendMessage(WM_PAINT);
        const int y = 13;
        const int from = m_tree.Splitter();
        CParamItem* first = m_tree.ListedHead();
        // The splitter is not on top-level rows: take the first listed row below one.
        while (first && first->IsTopLevel())
            first = first->NextListed();
        if (!first)
            return false;
        const int row = first->ValueRect().top + y;
        mfcUserDrag(mfcUserScreenPoint(m_list, from, row), mfcUserScreenPoint(m_list, x, row), 4);
        pump();
        return m_tree.Splitter() == x;
    }

    bool tab(int index)
    {
        const RECT r = m_tree.TabStrip().ItemRect(index);
        if (IsRectEmpty(&r))
            return false;
        mfcUserClickAt(mfcUserScreenPoint(m_tree.TabStrip(), r.left + 4, r.top + 4));
        pump();
        return m_tree.TabStrip().GetCurSel() == index;
    }

    DemoWindow& m_window;
    CXmlParamTree& m_tree;
    CParamListWnd& m_list;
};

int usage()
{
    std::fprintf(stderr, "usage: xmltree_demo OPTIONFILE [--render PNG] [--script FILE] [--write OUT] [--view]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    const char* optionFile = argv[1];
    const char* render = nullptr;
    const char* script = nullptr;
    const char* write = nullptr;
    bool view = false;
    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--view")
            view = true;
        else if (i + 1 < argc && option == "--render")
            render = argv[++i];
        else if (i + 1 < argc && option == "--script")
            script = argv[++i];
        else if (i + 1 < argc && option == "--write")
            write = argv[++i];
        else
            return usage();
    }

    DemoWindow window;
    if (!window.CreateEx(0, "XmlTreeDemo", "Options", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, 0))
        return 1;
    CFont font;
    font.CreateFont(16, 0, 0, 0, 200, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    CXmlParamTree& tree = window.tree;
    if (!tree.Create(PTREES_NOTIFY | WS_CHILD | WS_VISIBLE, RECT{0, kTabStrip, kWidth, kHeight}, &window, kTreeId))
        return 1;
    tree.ShowInfoTips(true);
    tree.ShowDescriptionPane(true);
    tree.CreateTabs(&window, &font, kWidth, kTabsId);
    tree.SetTabHeight(0);
    tree.SetFileName(optionFile);
    if (!tree.ReadFile()) {
        std::fprintf(stderr, "cannot read the option file %s\n", optionFile);
        return 1;
    }
    tree.BuildTabs();
    tree.SetVisibleItems();
    tree.FocusFirst();

    if (script) {
        std::ifstream in(script);
        if (!in) {
            std::fprintf(stderr, "cannot read the script %s\n", script);
            return 1;
        }
        Script steps(window);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (!steps.run(line)) {
                std::fprintf(stderr, "script line %d failed: %s\n", number, line.c_str());
                return 1;
            }
        }
    }
    for (CParamItem* item : window.expanded)
        tree.StoreExpandState(item);

    if (render && !renderPng(render)) {
        std::fprintf(stderr, "cannot write %s\n", render);
        return 1;
    }
    if (write) {
        tree.SetFileName(write);
        if (!tree.WriteFile()) {
            std::fprintf(stderr, "cannot write %s\n", write);
            return 1;
        }
    }
    if (view) {
        return mfcShowViewer(argc, argv);
    }
    return 0;
}
