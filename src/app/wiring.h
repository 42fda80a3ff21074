#pragma once

/// Fills `hooks`, through which the low floors reach the high ones.
void WireFloors();

/// Makes the controller of every screen, and with it the hidden screen.
void RegisterScreens();
