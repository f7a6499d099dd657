/* exported init */
// GNOME Shell 42 to 44, which load extensions as scripts.
const { Gio, GLib, Shell } = imports.gi;
const Main = imports.ui.main;
const { getInputSourceManager: inputSourceManager } = imports.ui.status.keyboard;

