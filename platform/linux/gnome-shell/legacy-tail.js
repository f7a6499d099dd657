
function init() {
    return new QuorelleShellService();
}
