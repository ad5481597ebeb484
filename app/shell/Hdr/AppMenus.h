// Whether the menu texts match the program's state. Any change that alters menu texts clears the
// flag (App_InvalMenus); the next menu update does its work once and sets it again. Main thread
// only.
#pragma once

// True while the menu texts match the program's state (false at start).
extern bool sMenusChecked;

// The menus need an update before they are next shown.
void App_InvalMenus();
