// The page's side of the browser edition. The program, compiled from the same sources as the desktop's, builds its
// windows here and reports every change of an element; the page applies the changes at the next animation frame
// and passes the user's clicks and keys back to the program. It holds no scene, layout or timing of its own.
'use strict';

// Liberation Sans, as the desktop lays out its lines: ascent, descent and line gap as fractions of the size.
const FontAscent = 0.905;
const FontDescent = 0.212;
const FontLineGap = 0.033;
// The classroom keys, each a function of the program's clock.
const ClassroomKeys = {
    p: '_kr_togglePause', P: '_kr_togglePause', Pause: '_kr_togglePause', ArrowRight: '_kr_step',
    '-': '_kr_slowDown', '+': '_kr_speedUp',
};
const SlowdownNames = { 2: 'Zeitlupe ½', 4: 'Zeitlupe ¼', 8: 'Zeitlupe ⅛' };
const PictureDescriptions = {
    'explosion.jpg': 'Foto einer Atomexplosion: ein Feuerball steigt über einer Staubwolke auf.',
};

const Page = (() => {
    const windows = new Map(); // form handle -> its window's nodes and size
    const nodes = new Map(); // element handle -> its node
    const changes = new Map(); // node -> the change to apply at the next frame
    const desktop = document.getElementById('desktop');
    let visibleForm = 0; // the form whose window is shown, which takes the keys
    let focus = null; // the focus to give at the next frame: { form, button }
    let frameRequested = false;
    let firstFrameMarked = false;
    let drawnWaiters = [];
    const stamps = new URLSearchParams(location.search).has('stamps') ? [] : undefined;
    const measure = document.createElement('p');
    measure.className = 'label measure';
    measure.setAttribute('aria-hidden', 'true');
    document.body.append(measure);

    function px(value) {
        return `${value}px`;
    }

    function rgb(colour) {
        return `#${colour.toString(16).padStart(6, '0')}`;
    }

    function lineHeight(fontPx) {
        return Math.round(fontPx * FontAscent) + Math.ceil(fontPx * FontDescent) + Math.round(fontPx * FontLineGap);
    }

    function change(node, apply) {
        changes.set(node, apply);
        if (!frameRequested) {
            frameRequested = true;
            requestAnimationFrame(draw);
        }
    }

    function draw() {
        frameRequested = false;
        for (const [node, apply] of changes)
            apply(node);
        changes.clear();
        if (focus) {
            const button = nodes.get(focus.button);
            if (button)
                button.focus({ preventScroll: true });
            else if (windows.get(focus.form)?.frame.contains(document.activeElement))
                document.activeElement.blur();
            focus = null;
        }
        if (!firstFrameMarked) {
            firstFrameMarked = true;
            performance.mark('first-frame');
        }
        for (const resolve of drawnWaiters)
            resolve();
        drawnWaiters = [];
    }

    // Centred in the page, on whole pixels so that text and outlines stay crisp. In full screen the window is
    // scaled to fill the screen, for a projector or a whiteboard; text and circles scale as shapes, not as pixels.
    function place(window) {
        const scale = document.fullscreenElement
            ? Math.min(innerWidth / window.width, innerHeight / window.height) : 1;
        window.frame.style.transform = scale === 1 ? '' : `scale(${scale})`;
        window.frame.style.left = px(Math.max(0, Math.floor((innerWidth - window.width * scale) / 2)));
        window.frame.style.top = px(Math.max(0, Math.floor((innerHeight - window.height * scale) / 2)));
    }
    addEventListener('resize', () => windows.forEach(place));
    document.addEventListener('fullscreenchange', () => windows.forEach(place));

    const help = document.getElementById('help');
    function showHelp(shown) {
        help.hidden = !shown;
    }
    help.addEventListener('click', () => showHelp(false));

    function toggleFullScreen() {
        if (document.fullscreenElement)
            document.exitFullscreen();
        else
            document.documentElement.requestFullscreen();
    }

    // F11, F1 and the clock's keys; true when the key was one of them.
    function classroomKey(event) {
        if (event.key === 'F11')
            toggleFullScreen();
        else if (event.key === 'F1')
            showHelp(true);
        else if (ClassroomKeys[event.key])
            Module[ClassroomKeys[event.key]]();
        else
            return false;
        return true;
    }

    function element(form, handle, name, tag, className) {
        const node = document.createElement(tag);
        node.className = className;
        node.dataset.name = name;
        node.hidden = true;
        nodes.set(handle, node);
        windows.get(form).client.append(node);
        return node;
    }

    function clientPoint(window, event) {
        const area = window.client.getBoundingClientRect();
        const scale = area.width / window.client.offsetWidth;
        return [(event.clientX - area.left) / scale, (event.clientY - area.top) / scale];
    }

    addEventListener('keydown', (event) => {
        if (!visibleForm || event.altKey || event.ctrlKey || event.metaKey)
            return;
        // Any key closes the help, and does nothing else.
        if (!help.hidden) {
            event.preventDefault();
            showHelp(false);
            return;
        }
        if (event.key === 'Tab') {
            event.preventDefault();
            Module._kr_tab(visibleForm, event.shiftKey);
        } else if (event.key === ' ' || event.key === 'Enter') {
            event.preventDefault();
            if (!event.repeat)
                Module._kr_pressFocused(visibleForm);
        } else if (!event.repeat && classroomKey(event)) {
            event.preventDefault();
        }
    });
    // The program presses on the key going down; the button must not press again when it comes up.
    addEventListener('keyup', (event) => {
        if (visibleForm && (event.key === ' ' || event.key === 'Enter'))
            event.preventDefault();
    });

    return {
        createWindow(form, name, caption, width, height, border, titleBar) {
            const frame = document.createElement('section');
            frame.className = 'window';
            frame.dataset.name = name;
            frame.hidden = true;
            frame.style.borderWidth = px(border);
            frame.setAttribute('aria-labelledby', `caption-${form}`);
            const bar = document.createElement('header');
            bar.className = 'title-bar';
            bar.style.height = px(titleBar);
            const title = document.createElement('h1');
            title.id = `caption-${form}`;
            title.textContent = caption;
            const close = document.createElement('button');
            close.className = 'close-box';
            close.type = 'button';
            close.tabIndex = -1;
            close.textContent = '×';
            close.setAttribute('aria-label', 'Schließen');
            close.addEventListener('click', () => Module._kr_close(form));
            const badge = document.createElement('span');
            badge.className = 'badge';
            badge.setAttribute('role', 'status');
            badge.hidden = true;
            bar.append(title, badge, close);
            const client = document.createElement('div');
            client.className = 'client';
            client.style.width = px(width);
            client.style.height = px(height);
            client.setAttribute('aria-live', 'polite');
            frame.append(bar, client);
            desktop.append(frame);
            const window = {
                frame, client, caption, width: width + 2 * border, height: height + titleBar + 2 * border,
            };
            windows.set(form, window);
            client.addEventListener('click', (event) => {
                if (event.button === 0 && event.target.tagName !== 'BUTTON')
                    Module._kr_clickAt(form, ...clientPoint(window, event));
            });
            place(window);
        },

        addShape(form, shape, name) {
            element(form, shape, name, 'div', 'shape').setAttribute('aria-hidden', 'true');
        },

        addLabel(form, label, name, caption, fontPx, bold, back, fore) {
            const node = element(form, label, name, 'p', 'label');
            node.textContent = caption;
            Object.assign(node.style, {
                fontSize: px(fontPx),
                fontWeight: bold ? '700' : '400',
                lineHeight: px(lineHeight(fontPx)),
                background: rgb(back),
                color: rgb(fore),
            });
        },

        // Whether a text fits a box as a label lays it out, measured in a copy of the label that is never shown.
        textFits(text, fontPx, bold, width, height) {
            measure.textContent = text;
            Object.assign(measure.style, {
                width: px(width),
                fontSize: px(fontPx),
                fontWeight: bold ? '700' : '400',
                lineHeight: px(lineHeight(fontPx)),
            });
            return measure.scrollHeight <= height && measure.scrollWidth <= width;
        },

        addImage(form, image, name, picture) {
            const node = element(form, image, name, 'img', 'image');
            node.src = pictures[picture];
            node.alt = PictureDescriptions[picture] ?? '';
            node.draggable = false;
        },

        addButton(form, button, name, left, top, width, height, fontPx) {
            const node = element(form, button, name, 'button', '');
            node.type = 'button';
            Object.assign(node.style, {
                left: px(left),
                top: px(top),
                width: px(width),
                height: px(height),
                font: `${px(fontPx)} "Liberation Sans"`,
            });
            node.addEventListener('click', () => Module._kr_press(button));
            node.addEventListener('focus', () => Module._kr_focus(button));
        },

        setVisual(visual, left, top, width, height, visible, fill) {
            change(nodes.get(visual), (node) => {
                node.hidden = !visible;
                const at = `translate(${px(left)}, ${px(top)})`;
                Object.assign(node.style, { transform: at, width: px(width), height: px(height) });
                if (node.className === 'shape')
                    node.style.background = rgb(fill);
            });
        },

        setButton(button, caption, enabled, visible) {
            change(nodes.get(button), (node) => {
                node.textContent = caption;
                node.disabled = !enabled;
                node.hidden = !visible;
            });
        },

        showWindow(form, shown) {
            const window = windows.get(form);
            if (shown)
                visibleForm = form;
            else if (visibleForm === form)
                visibleForm = 0;
            change(window.frame, (frame) => {
                frame.hidden = !shown;
                if (shown)
                    document.title = window.caption;
            });
        },

        setFocus(form, button) {
            focus = { form, button };
            if (!frameRequested) {
                frameRequested = true;
                requestAnimationFrame(draw);
            }
        },

        showPace(paused, slowdown) {
            const text = paused ? 'Pause' : SlowdownNames[slowdown] ?? '';
            for (const badge of document.querySelectorAll('.badge')) {
                badge.textContent = text;
                badge.hidden = !text;
            }
        },

                ended() {
            visibleForm = 0;
            showHelp(false);
            const end = document.getElementById('end');
            change(end, () => {
                desktop.hidden = true;
                end.hidden = false;
                end.querySelector('a').focus();
            });
        },

        // Kept only when the page is opened with ?stamps, for the timer benchmark.
        tickServed(lateMs) {
            stamps?.push(lateMs);
        },

        // The language the address asks for with ?lang=CODE, or null.
        askedLanguage() {
            return new URLSearchParams(location.search).get('lang');
        },

        // The language the program speaks, and for a language asked for that it does not know, what it says.
        speaks(code, note) {
            document.documentElement.lang = code;
            const notice = document.getElementById('language-note');
            notice.textContent = note;
            notice.hidden = !note;
        },

        virtualClock() {
            return new URLSearchParams(location.search).get('clock') === 'virtual';
        },

        // How late each tick's wake-up came, in ms, with ?stamps.
        get stamps() {
            return stamps;
        },

        // Resolves once every change so far is drawn.
        drawn() {
            return frameRequested ? new Promise((resolve) => drawnWaiters.push(resolve)) : Promise.resolve();
        },
    };
})();

// The program waits for the fonts, so its first frame already draws and breaks its texts in Liberation Sans.
var Module = {
    preRun: [() => {
        Module.addRunDependency('fonts');
        Promise.all(['400', '700'].map((weight) => document.fonts.load(`${weight} 16px "Liberation Sans"`)))
            .finally(() => Module.removeRunDependency('fonts'));
    }],
};

// What tests use: advance a virtual clock (the page opened with ?clock=virtual) and wait for the frame it draws.
window.kettenreaktion = {
    advance(ms) {
        Module._kr_advance(ms);
        return Page.drawn();
    },
    drawn: () => Page.drawn(),
    get stamps() {
        return Page.stamps;
    },
};
