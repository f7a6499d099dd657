// What GNOME Shell tells the Quorelle helper, which has no other way to learn it on Wayland:
// the application in front and its changes, the running applications, activating an
// application's window, the keyboard's input sources, and opening the overview's search.
// Exported on the session bus at /app/quorelle/Shell of GNOME Shell's own name.
const kInterfaceXml = `
<node>
  <interface name="app.quorelle.Shell">
    <method name="FocusedApp"><arg type="s" direction="out" name="desktopId"/></method>
    <method name="RunningApps"><arg type="as" direction="out" name="desktopIds"/></method>
    <method name="ActivateApp">
      <arg type="s" direction="in" name="desktopId"/>
      <arg type="b" direction="out" name="activated"/>
    </method>
    <method name="InputSources"><arg type="as" direction="out" name="identifiers"/></method>
    <method name="CurrentInputSource"><arg type="s" direction="out" name="identifier"/></method>
    <method name="SelectInputSource">
      <arg type="s" direction="in" name="identifier"/>
      <arg type="b" direction="out" name="selected"/>
    </method>
    <method name="ShowSearch"/>
    <signal name="FocusedAppChanged"><arg type="s" name="desktopId"/></signal>
  </interface>
</node>`;

// Applications without a desktop entry get ids such as "window:12"; they are no application the
// helper could open again.
function desktopIdOf(app) {
    const id = app ? app.get_id() : '';
    return id.endsWith('.desktop') ? id : '';
}

function sourceIdentifier(source) {
    return `${source.type}:${source.id}`;
}

class QuorelleShellService {
    enable() {
        this._tracker = Shell.WindowTracker.get_default();
        this._dbus = Gio.DBusExportedObject.wrapJSObject(kInterfaceXml, this);
        this._dbus.export(Gio.DBus.session, '/app/quorelle/Shell');
        this._focusHandler = this._tracker.connect('notify::focus-app', () => {
            this._dbus.emit_signal('FocusedAppChanged',
                new GLib.Variant('(s)', [desktopIdOf(this._tracker.focus_app)]));
        });
    }

    disable() {
        this._tracker.disconnect(this._focusHandler);
        this._dbus.unexport();
        this._dbus = null;
        this._tracker = null;
    }

    FocusedApp() {
        return desktopIdOf(this._tracker.focus_app);
    }

    RunningApps() {
        return Shell.AppSystem.get_default().get_running().map(desktopIdOf).filter(id => id !== '');
    }

    // The application's most recently used window (the Shell lists them so), with a timestamp
    // of now: an old one would be refused as focus stealing. The overview, where the Shell also
    // starts, closes as it does when a window is chosen there.
    ActivateApp(desktopId) {
        const app = Shell.AppSystem.get_default().lookup_app(desktopId);
        const windows = app ? app.get_windows() : [];
        if (windows.length === 0) {
            return false;
        }
        Main.activateWindow(windows[0], global.display.get_current_time_roundtrip());
        return true;
    }

    InputSources() {
        const sources = inputSourceManager().inputSources;
        return Object.keys(sources).sort((a, b) => a - b).map(index => sourceIdentifier(sources[index]));
    }

    CurrentInputSource() {
        const current = inputSourceManager().currentSource;
        return current ? sourceIdentifier(current) : '';
    }

    SelectInputSource(identifier) {
        const sources = inputSourceManager().inputSources;
        const source = Object.values(sources).find(candidate => sourceIdentifier(candidate) === identifier);
        if (!source) {
            return false;
        }
        source.activate(true);
        return true;
    }

    ShowSearch() {
        Main.overview.show();
    }
}
