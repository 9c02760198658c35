// The list of the teacher's keys, a modal dialog over the window: it takes the focus and gives it back, and any key
// or click closes it.
'use strict';
/* exported Help */

const Help = (() => {
    const dialog = document.getElementById('help');
    const panel = dialog.querySelector('.panel');
    const desktop = document.getElementById('desktop');
    let returnFocus = null;

    function hide() {
        if (dialog.hidden) return;
        dialog.hidden = true;
        desktop.inert = false;
        returnFocus?.focus({ preventScroll: true });
        returnFocus = null;
    }
    dialog.addEventListener('click', hide);

    return {
        get shown() {
            return !dialog.hidden;
        },
        show() {
            returnFocus = document.activeElement;
            desktop.inert = true;
            dialog.hidden = false;
            panel.focus({ preventScroll: true });
        },
        hide,
        setTexts(title, close) {
            document.getElementById('help-title').textContent = title;
            panel.querySelector('p').textContent = close;
        },
        addLine(keys, meaning) {
            const term = document.createElement('dt');
            term.textContent = keys;
            const definition = document.createElement('dd');
            definition.textContent = meaning;
            panel.querySelector('dl').append(term, definition);
        },
    };
})();
