#include "AppMenus.h"

bool sMenusChecked = false;

void App_InvalMenus() { sMenusChecked = false; }
