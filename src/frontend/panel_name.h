#pragma once

namespace furrow {

// The pages of the main menu, by the numbers the menu and its content use (fixed: content
// names a page by its number). Numbers left out are pages this game does not have.
enum class PanelName : int {
    Panel_Main = 0,
    Panel_Settings = 2,
    Panel_Garage = 3,
    Panel_Map = 4,
    Panel_FreeRide = 5,
    Panel_Multiplayer = 7,
    Panel_Multiplayer_Map = 8,
    Panel_Stats = 9,
    Panel_Invite_Friend = 11,
    Panel_BeforeQuit = 12,
    Panel_GiftBox = 13,
    Panel_Cloud = 14,
    Panel_Multiplayer_Rooms = 15,
    Panel_Level = 18,
    Panel_Corvane = 20,
    Panel_ControllerMapping = 21,
    Panel_GarageCustomization = 22,
    Panel_Multiplayer_Create = 23,
};

}  // namespace furrow
