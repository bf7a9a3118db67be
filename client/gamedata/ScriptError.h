#pragma once

/// The error handler that loaders give to their scripts: a box captioned "Script Error". Returns the button pressed.
/// A build without windows prints the text instead.
int ShowScriptError(const char* text);
