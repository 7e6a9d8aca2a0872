#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "win/Component.h"

namespace win {

// A key with Ctrl that chooses a menu item while its form is active, shown beside the caption.
struct MenuShortcut {
    WORD key = 0;  // a letter or digit ('D'); 0 for none
    bool shift = false;
};

struct MenuItemDescription {
    std::string name;  // empty for a separator
    std::string caption;
    int helpContext = 0;
    bool checked = false;
    bool visible = true;
    MenuShortcut shortcut;
    std::vector<MenuItemDescription> items;  // a drop-down menu when not empty
};

class MenuItem : public Component {
public:
    const std::string& name() const { return name_; }
    const std::string& componentName() const override { return name_; }
    std::optional<PropertyAccess> property(std::string_view name) override;
    int helpContext() const { return helpContext_; }
    UINT id() const { return id_; }
    bool checked() const { return checked_; }
    void setChecked(bool checked);
    // The text shown, its shortcut kept beside it.
    void setCaption(const std::string& caption);
    void click();

    std::function<void()> OnClick;

private:
    friend class MainMenu;
    MenuItem(std::string name, int helpContext, UINT id, HMENU container, bool checked,
             MenuShortcut shortcut = {});

    std::string name_;
    int helpContext_;
    UINT id_;
    HMENU container_;
    bool checked_;
    MenuShortcut shortcut_;
};

// A window's menu bar built from a table. Invisible items are left out of the bar, but exist as
// objects so code can still name them.
class MainMenu {
public:
    explicit MainMenu(const std::vector<MenuItemDescription>& bar);
    MainMenu(const MainMenu&) = delete;
    MainMenu& operator=(const MainMenu&) = delete;
    ~MainMenu();

    HMENU handle() const { return menu_; }
    MenuItem& item(const std::string& name);
    MenuItem* findById(UINT id);
    MenuItem* findByHandle(HMENU popup);
    // The item a key pressed with Ctrl chooses, if any.
    MenuItem* findByShortcut(WORD key, bool shift);

private:
    void append(HMENU container, const MenuItemDescription& description);

    HMENU menu_;
    bool attached_ = false;
    std::deque<MenuItem> items_;
    std::vector<std::pair<HMENU, MenuItem*>> popups_;
    friend class Form;
};

}  // namespace win
