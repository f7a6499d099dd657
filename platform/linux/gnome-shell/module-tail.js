
export default class QuorelleExtension extends Extension {
    enable() {
        this._service = new QuorelleShellService();
        this._service.enable();
    }

    disable() {
        this._service.disable();
        this._service = null;
    }
}
