// The lines above the windows: a hint to turn an upright phone, the note on a language there is not, and the bad
// values of the address. They push the windows down rather than cover them, and the user can close them.
'use strict';
/* exported UprightTouchScreen, Notices */

// A phone or tablet held upright, where the windows, laid out for a wider screen, would shrink until their text
// could not be read.
const UprightTouchScreen = matchMedia('(orientation: portrait) and (pointer: coarse)');

const Notices = (() => {
    const bar = document.getElementById('notices');
    const hint = document.getElementById('landscape-hint');
    const language = document.getElementById('language-note');
    const refusals = document.getElementById('notice');
    const close = bar.querySelector('button');
    let closed = false;
    let changed = () => {};

    function update() {
        document.documentElement.classList.toggle('upright', UprightTouchScreen.matches);
        const any = (UprightTouchScreen.matches && hint.textContent) || !language.hidden || refusals.hasChildNodes();
        bar.hidden = closed || !any;
        changed();
    }
    UprightTouchScreen.addEventListener('change', update);
    function dismiss() {
        closed = true;
        update();
    }
    close.addEventListener('click', dismiss);

    return {
        // What to do when the lines come or go, as they move the windows.
        set onChange(then) {
            changed = then;
        },
        setTexts(landscapeHint, closeName) {
            hint.textContent = landscapeHint;
            close.setAttribute('aria-label', closeName);
            update();
        },
        // The language the program speaks, and for a language asked for that it does not know, what it says.
        speaks(code, note) {
            document.documentElement.lang = code;
            language.textContent = note;
            language.hidden = !note;
            update();
        },
        // Escape closes the lines too, so that the keyboard reaches what the page keeps Tab for; true when they
        // were shown.
        dismissByKey() {
            if (bar.hidden) return false;
            dismiss();
            return true;
        },
        // A line for a value of the address that the program cannot use.
        refuse(line) {
            const node = document.createElement('p');
            node.textContent = line;
            refusals.append(node);
            update();
        },
    };
})();
