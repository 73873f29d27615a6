#pragma once
// Menu bodies that two menus in different files share word for word.
class MenuTemplate;

// The device status: the general and the diagnosis page (the diagnosis
// window and the host's diagnosis entry menu).
void deviceStatus(MenuTemplate& m);
