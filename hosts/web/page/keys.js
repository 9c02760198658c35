// The user's keys and clicks on the shown window, passed on to the program, which decides what a window does with
// them. The page keeps what only it has: the notices, the help, the menu and its own close box.
'use strict';
/* global Help, Menu, Module, Notices, Page */

(() => {
    // Whether a key lands on a control of the page's own, such as the close box, whose Space and Enter are its own,
    // rather than on the program's buttons or on nothing in particular.
    const onPageControl = (target) => target !== document.body && target.closest?.('.client') === null;
    const openMenuAt = (x, y) => {
        if (Page.visibleForm) Menu.request(x, y);
    };
    const KeyArguments = ['number', 'string', 'boolean', 'boolean', 'boolean'];

    addEventListener('keydown', (event) => {
        if (!Page.visibleForm || Menu.open || event.altKey || event.ctrlKey || event.metaKey) return;
        // Any key closes the help, and does nothing else.
        if (Help.shown) {
            event.preventDefault();
            Help.hide();
            return;
        }
        if (event.key === 'Escape' && !document.fullscreenElement && Notices.dismissByKey()) {
            event.preventDefault();
        } else if (event.key === 'ContextMenu' || (event.key === 'F10' && event.shiftKey)) {
            event.preventDefault();
            const focused = document.activeElement.closest?.('.window') ? document.activeElement : null;
            const at = (focused ?? Page.views.get(Page.visibleForm).client).getBoundingClientRect();
            openMenuAt(at.left + at.width / 2, at.top + at.height / 2);
        } else if (
            Module.ccall('kr_keyDown', 'boolean', KeyArguments, [
                Page.visibleForm,
                event.key,
                event.shiftKey,
                event.repeat,
                onPageControl(event.target),
            ])
        ) {
            event.preventDefault();
        }
    });
    addEventListener('keyup', (event) => {
        if (!Page.visibleForm) return;
        const swallowed = Module.ccall(
            'kr_keyUp',
            'boolean',
            ['number', 'string', 'boolean', 'boolean'],
            [Page.visibleForm, event.key, event.repeat, onPageControl(event.target)],
        );
        if (swallowed) event.preventDefault();
    });
    // A right click leaves the focus where it is, as on the desktop, so that the menu gives it back there.
    addEventListener('mousedown', (event) => {
        if (Page.visibleForm && event.button === 2) event.preventDefault();
    });
    addEventListener('contextmenu', (event) => {
        if (!Page.visibleForm) return;
        event.preventDefault();
        openMenuAt(event.clientX, event.clientY);
    });
})();
