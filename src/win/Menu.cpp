/*
 * Builds a window's menu bar from a table of descriptions and keeps one MenuItem for each named
 * entry, shown or not. The append method recurses into drop-downs and gives each named entry the
 * command id kFirstMenuId plus the number of items made before it. Items live in a deque, whose
 * emplace_back keeps earlier references valid, so popups_ can hold pointers to them while more
 * items are added. Lookups by name, id, shortcut or popup handle scan those items in order.
 * Separators get neither an item nor an id.
 */
#include "win/Menu.h"

#include <stdexcept>

#include "win/Error.h"
#include "win/WideText.h"

namespace win {

namespace {
// Menu command ids live far above control ids and the dialog manager's IDOK/IDCANCEL.
constexpr UINT kFirstMenuId = 40000;
}  // namespace

MenuItem::MenuItem(std::string name, int helpContext, UINT id, HMENU container, bool checked,
                   MenuShortcut shortcut)
    : name_(std::move(name)),
      helpContext_(helpContext),
      id_(id),
      container_(container),
      checked_(checked),
      shortcut_(shortcut) {}

namespace {

// "Ctrl+D", "Ctrl+Shift+D": how the menu shows a shortcut.
std::string shortcutText(const MenuShortcut& shortcut) {
    // The key is shown as its own character, so a shortcut of 'D' with Shift reads "Ctrl+Shift+D".
    return std::string("Ctrl+") + (shortcut.shift ? "Shift+" : "") + static_cast<char>(shortcut.key);
}

// A tab puts the shortcut in the menu's right-hand column.
std::wstring shownCaption(const std::string& caption, const MenuShortcut& shortcut) {
    // A caption of "Save" with shortcut 'S' becomes "Save\tCtrl+S"; with a key of 0 the caption is
    // shown alone.
    return wide(shortcut.key ? caption + "\t" + shortcutText(shortcut) : caption);
}

}  // namespace

void MenuItem::setCaption(const std::string& caption) {
    // An item left out of the bar has no container, so a new caption for it is dropped and not
    // kept.
    if (!container_) return;
    const std::wstring text = shownCaption(caption, shortcut_);
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = const_cast<wchar_t*>(text.c_str());
    // FALSE makes id_ a command id rather than a position in the container.
    SetMenuItemInfoW(container_, id_, FALSE, &info);
}

void MenuItem::setChecked(bool checked) {
    // The state is stored even for an item left out of the bar, so the Checked property still
    // reads back what was set.
    checked_ = checked;
    if (container_) CheckMenuItem(container_, id_, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

std::optional<PropertyAccess> MenuItem::property(std::string_view name) {
    if (name != "Checked") return std::nullopt;
    return booleanProperty([this] { return checked(); }, [this](bool checked) { setChecked(checked); });
}

void MenuItem::click() {
    if (OnClick) OnClick();
}

MainMenu::MainMenu(const std::vector<MenuItemDescription>& bar) : menu_(checkOS(CreateMenu())) {
    for (const auto& description : bar) append(menu_, description);
}

MainMenu::~MainMenu() {
    // A menu attached to a window is destroyed with it.
    if (!attached_) DestroyMenu(menu_);
}

void MainMenu::append(HMENU container, const MenuItemDescription& description) {
    if (description.name.empty()) {
        AppendMenuW(container, MF_SEPARATOR, 0, nullptr);
        return;
    }
    // Hidden entries and drop-down parents also take an id, so the third named entry in table
    // order gets 40002. A parent takes its id before its children do.
    const UINT id = kFirstMenuId + static_cast<UINT>(items_.size());
    // A hidden entry keeps a null container, and the return below skips its children, so they get
    // no MenuItem objects and item() throws for their names.
    HMENU shownIn = description.visible ? container : nullptr;
    MenuItem& item = items_.emplace_back(
        MenuItem(description.name, description.helpContext, id, shownIn, description.checked, description.shortcut));
    if (!description.visible) return;
    if (description.items.empty()) {
        AppendMenuW(container, MF_STRING | (description.checked ? MF_CHECKED : 0), id,
                    shownCaption(description.caption, description.shortcut).c_str());
        return;
    }
    // The popup's handle takes the place of a command id in the parent's entry, and popups_ maps
    // it back to the parent's item.
    HMENU popup = checkOS(CreatePopupMenu());
    for (const auto& child : description.items) append(popup, child);
    AppendMenuW(container, MF_POPUP, reinterpret_cast<UINT_PTR>(popup),
                wide(description.caption).c_str());
    popups_.emplace_back(popup, &item);
}

MenuItem& MainMenu::item(const std::string& name) {
    for (auto& item : items_) {
        // With duplicate names the first item made wins.
        if (item.name() == name) return item;
    }
    throw std::logic_error("No menu item " + name);
}

MenuItem* MainMenu::findById(UINT id) {
    for (auto& item : items_) {
        if (item.id() == id) return &item;
    }
    return nullptr;
}

MenuItem* MainMenu::findByShortcut(WORD key, bool shift) {
    for (auto& item : items_) {
        // An item left out of the bar has no shortcut either.
        if (item.container_ && item.shortcut_.key == key && item.shortcut_.shift == shift) return &item;
    }
    return nullptr;
}

MenuItem* MainMenu::findByHandle(HMENU popup) {
    for (auto& [handle, item] : popups_) {
        if (handle == popup) return item;
    }
    return nullptr;
}

}  // namespace win
