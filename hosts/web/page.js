// The page's side of the browser edition. The program, compiled from the same sources as the desktop's, builds its
// windows here and reports every change of an element; the page applies the changes at the next animation frame
// and passes the user's clicks and keys back to the program. It holds no scene, layout, timing or text of its own:
// windows, elements and buttons are known by the program's handles, and every word comes from the program.
'use strict';

// Liberation Sans, as the desktop lays out its lines: ascent, descent and line gap as fractions of the size.
const FontAscent = 0.905;
const FontDescent = 0.212;
const FontLineGap = 0.033;
// The kinds of the teacher's menu's lines, as the program numbers them.
const MenuEntry = 0;
const MenuSection = 1;
const MenuSeparator = 2;

function px(value) {
    return `${value}px`;
}

function rgb(colour) {
    return `#${colour.toString(16).padStart(6, '0')}`;
}

function lineHeight(fontPx) {
    return Math.round(fontPx * FontAscent) + Math.ceil(fontPx * FontDescent) + Math.round(fontPx * FontLineGap);
}

// Changes wait for the next animation frame, so that a handler's writes show together; this is the one place that
// asks for a frame.
const Frames = (() => {
    const changes = new Map(); // node -> the change to apply at the next frame
    const afterChanges = new Map(); // a name -> what to do once the changes are applied, such as moving the focus
    let requested = false;
    let firstMarked = false;
    let waiters = [];
    const afterFirst = [];

    function draw() {
        requested = false;
        for (const [node, apply] of changes) apply(node);
        changes.clear();
        for (const then of afterChanges.values()) then();
        afterChanges.clear();
        if (!firstMarked) {
            firstMarked = true;
            performance.mark('first-frame');
            setTimeout(() => afterFirst.forEach((then) => then()));
        }
        for (const resolve of waiters) resolve();
        waiters = [];
    }

    function request() {
        if (!requested) {
            requested = true;
            requestAnimationFrame(draw);
        }
    }

    return {
        change(node, apply) {
            changes.set(node, apply);
            request();
        },
        // Runs then after this frame's changes; a later call of the same name replaces an earlier one.
        afterChanges(name, then) {
            afterChanges.set(name, then);
            request();
        },
        // Runs then soon after the first frame, or now if that is drawn: for work the first frame does not need.
        afterFirstFrame(then) {
            if (firstMarked) then();
            else afterFirst.push(then);
        },
        // Resolves once every change so far is drawn.
        drawn() {
            return requested ? new Promise((resolve) => waiters.push(resolve)) : Promise.resolve();
        },
    };
})();

// A phone or tablet held upright, where the windows, laid out for a wider screen, would shrink until their text
// could not be read.
const UprightTouchScreen = matchMedia('(orientation: portrait) and (pointer: coarse)');
// There the windows shrink no further than this, and the page is panned and zoomed instead.
const ReadableScale = 0.75;

// A window is centred in the page below the notices on whole pixels, so that text and outlines stay crisp, and scaled
// evenly: down to fit a browser window smaller than it, and in full screen up to fill the screen, for a projector
// or a whiteboard. Text and circles scale as shapes, not as pixels.
function place(view) {
    // The page's own size: on a phone innerWidth grows with what lies beyond the screen.
    const width = document.documentElement.clientWidth;
    const height = document.documentElement.clientHeight - document.getElementById('desktop').offsetTop;
    const fit = Math.min(width / view.width, height / view.height);
    let scale = document.fullscreenElement ? fit : Math.min(1, fit);
    if (UprightTouchScreen.matches) scale = Math.max(scale, ReadableScale);
    view.frame.style.transform = scale === 1 ? '' : `scale(${scale})`;
    view.frame.style.left = px(Math.max(0, Math.floor((width - view.width * scale) / 2)));
    view.frame.style.top = px(Math.max(0, Math.floor((height - view.height * scale) / 2)));
}

// The lines above the windows: a hint to turn an upright phone, the note on a language there is not, and the bad
// values of the address. They push the windows down rather than cover them, and the user can close them.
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
        language(note) {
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
        refuse(line) {
            const node = document.createElement('p');
            node.textContent = line;
            refusals.append(node);
            update();
        },
    };
})();

// Where a mouse event lies in the window's client area, in the client's own CSS pixels at any scale.
function clientPoint(view, event) {
    const area = view.client.getBoundingClientRect();
    const scale = area.width / view.client.offsetWidth;
    return [(event.clientX - area.left) / scale, (event.clientY - area.top) / scale];
}

// The list of the teacher's keys, a modal dialog over the window: it takes the focus and gives it back, and any key
// or click closes it.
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

// The teacher's menu, opened by a right click, the context-menu key or Shift+F10, and worked with the arrow keys,
// Enter or Space, and Esc, as the menus of a desktop are. The program gives its lines each time it opens.
const Menu = (() => {
    const menu = document.getElementById('menu');
    let returnFocus = null;
    let group = menu;

    function entries() {
        return [...menu.querySelectorAll('[role^="menuitem"]:not([aria-disabled="true"])')];
    }

    function close() {
        if (menu.hidden) return;
        menu.hidden = true;
        returnFocus?.focus({ preventScroll: true });
        returnFocus = null;
    }

    function choose(index) {
        close();
        Module._kr_chooseMenu(index);
    }

    function move(by) {
        const all = entries();
        const at = all.indexOf(document.activeElement);
        all[(at + by + all.length) % all.length]?.focus();
    }

    menu.addEventListener('keydown', (event) => {
        const moves = { ArrowDown: 1, ArrowUp: -1 };
        event.preventDefault();
        event.stopPropagation();
        if (moves[event.key]) move(moves[event.key]);
        else if (event.key === 'Home') entries()[0]?.focus();
        else if (event.key === 'End') entries().at(-1)?.focus();
        else if ((event.key === 'Enter' || event.key === ' ') && !event.repeat && document.activeElement.dataset.index)
            choose(Number(document.activeElement.dataset.index));
        else if (event.key === 'Escape' || event.key === 'Tab') close();
    });
    menu.addEventListener('click', (event) => {
        const entry = event.target.closest('[data-index]');
        if (entry && entry.getAttribute('aria-disabled') !== 'true') choose(Number(entry.dataset.index));
    });
    addEventListener(
        'mousedown',
        (event) => {
            if (!menu.contains(event.target)) close();
        },
        true,
    );

    function line(kind, text, key) {
        const node = document.createElement('div');
        if (kind === MenuSeparator) {
            node.setAttribute('role', 'separator');
            menu.append(node);
            group = menu;
            return node;
        }
        node.textContent = text;
        if (key) {
            const shortcut = document.createElement('span');
            shortcut.className = 'key';
            shortcut.setAttribute('aria-hidden', 'true');
            shortcut.textContent = key;
            node.append(shortcut);
        }
        if (kind === MenuSection) {
            // The entries up to the next separator belong to this section.
            node.className = 'section';
            node.setAttribute('aria-hidden', 'true');
            menu.append(node);
            group = document.createElement('div');
            group.setAttribute('role', 'group');
            group.setAttribute('aria-label', text);
            menu.append(group);
        } else {
            group.append(node);
        }
        return node;
    }

    return {
        get open() {
            return !menu.hidden;
        },
        // Asks the program for its menu, at a point of the page; nothing while it is open.
        request(x, y) {
            if (menu.hidden) Module._kr_openMenu(x, y);
        },
        begin(name) {
            menu.replaceChildren();
            menu.setAttribute('aria-label', name);
            group = menu;
        },
        item(index, kind, text, key, enabled, checkable, checked) {
            const node = line(kind, text, key);
            if (kind !== MenuEntry) return;
            node.dataset.index = index;
            node.tabIndex = -1;
            node.setAttribute('role', group === menu ? (checkable ? 'menuitemcheckbox' : 'menuitem') : 'menuitemradio');
            if (key) node.setAttribute('aria-keyshortcuts', key);
            if (checkable) node.setAttribute('aria-checked', String(Boolean(checked)));
            if (!enabled) node.setAttribute('aria-disabled', 'true');
        },
        show(x, y) {
            returnFocus = document.activeElement;
            menu.hidden = false;
            menu.style.left = px(Math.max(0, Math.min(x, innerWidth - menu.offsetWidth)));
            menu.style.top = px(Math.max(0, Math.min(y, innerHeight - menu.offsetHeight)));
            entries()[0]?.focus({ preventScroll: true });
        },
        close,
    };
})();

// The window's title bar: its caption, the badge and the close box.
function titleBar(form, caption, titleBarPx, closeBoxName) {
    const bar = document.createElement('header');
    bar.className = 'title-bar';
    bar.style.height = px(titleBarPx);
    const title = document.createElement('h1');
    title.id = `caption-${form}`;
    title.textContent = caption;
    const badge = document.createElement('span');
    badge.className = 'badge';
    badge.hidden = true;
    const close = document.createElement('button');
    close.className = 'close-box';
    close.type = 'button';
    close.tabIndex = -1;
    close.textContent = '×';
    close.setAttribute('aria-label', closeBoxName);
    close.addEventListener('click', () => Module._kr_close(form));
    bar.append(title, badge, close);
    return bar;
}

// The client area holds, in reading order: the texts, the buttons, the status, the pictures and the shapes.
// Texts and pictures are told as they appear; the status is told as the program announces it.
function clientArea(width, height, status) {
    const client = document.createElement('div');
    client.className = 'client';
    client.style.width = px(width);
    client.style.height = px(height);
    const part = (className, attributes) => {
        const node = document.createElement(className === 'status' ? 'p' : 'div');
        node.className = className;
        for (const [name, value] of Object.entries(attributes)) node.setAttribute(name, value);
        client.append(node);
        return node;
    };
    const appearing = { 'aria-live': 'polite', 'aria-relevant': 'additions' };
    return {
        client,
        texts: part('texts', appearing),
        buttons: part('buttons', {}),
        status: Object.assign(part('status', { role: 'status' }), { textContent: status }),
        pictures: part('pictures', appearing),
        shapes: part('shapes', { 'aria-hidden': 'true' }),
    };
}

// The user's keys and clicks on the shown window, passed on to the program.
function listenToTheUser(page) {
    // Whether a key on this element is the program's: on its buttons or on nothing in particular, but not on the
    // close box, whose Enter and Space close the window.
    const programsKey = (target) => target === document.body || target.closest?.('.client') !== null;
    const openMenuAt = (x, y) => {
        if (page.visibleForm) Menu.request(x, y);
    };

    // Whether a key going down is a held key's repeat, as the window that takes it sees it.
    const keyDown = (event) =>
        Module.ccall(
            'kr_keyDown',
            'boolean',
            ['number', 'string', 'boolean'],
            [page.visibleForm, event.key, event.repeat],
        );

    addEventListener('keydown', (event) => {
        if (!page.visibleForm || Menu.open || event.altKey || event.ctrlKey || event.metaKey) return;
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
            const at = (focused ?? page.views.get(page.visibleForm).client).getBoundingClientRect();
            openMenuAt(at.left + at.width / 2, at.top + at.height / 2);
        } else if (event.key === 'Tab') {
            event.preventDefault();
            Module._kr_tab(page.visibleForm, event.shiftKey);
        } else if (event.key === ' ' || event.key === 'Enter') {
            if (!programsKey(event.target)) return;
            event.preventDefault();
            if (!keyDown(event)) Module._kr_pressFocused(page.visibleForm);
        } else if (
            Module.ccall(
                'kr_key',
                'boolean',
                ['number', 'string', 'boolean'],
                [page.visibleForm, event.key, keyDown(event)],
            )
        ) {
            event.preventDefault();
        }
    });
    // The program presses on the key going down; its button must not press again when it comes up.
    addEventListener('keyup', (event) => {
        if (!page.visibleForm) return;
        Module.ccall('kr_keyUp', null, ['number', 'string', 'boolean'], [page.visibleForm, event.key, event.repeat]);
        if ((event.key === ' ' || event.key === 'Enter') && programsKey(event.target)) event.preventDefault();
    });
    // A right click leaves the focus where it is, as on the desktop, so that the menu gives it back there.
    addEventListener('mousedown', (event) => {
        if (page.visibleForm && event.button === 2) event.preventDefault();
    });
    addEventListener('contextmenu', (event) => {
        if (!page.visibleForm) return;
        event.preventDefault();
        openMenuAt(event.clientX, event.clientY);
    });
}

// The program's windows in the page, built and changed by the program through the methods below.
class PageWindows {
    constructor() {
        this.views = new Map(); // form handle -> its window's nodes and size
        this.nodes = new Map(); // element handle -> its node
        this.visibleForm = 0; // the form whose window is shown, which takes the keys
        this.shownForms = []; // the forms whose windows are shown, in the order they were shown
        this.closeBoxName = '';
        this.endTitle = '';
        // The badge every window's title bar shows, a window opened later included.
        this.badge = '';
        // How late each tick's wake-up came, in ms: kept only when the page is opened with ?stamps, for the timer
        // benchmark.
        this.lateTicks = new URLSearchParams(location.search).has('stamps') ? [] : undefined;
        addEventListener('resize', () => this.views.forEach(place));
        Notices.onChange = () => this.views.forEach(place);
        document.addEventListener('fullscreenchange', () => this.views.forEach(place));
        listenToTheUser(this);
        this.measure = document.createElement('p');
        this.measure.className = 'label measure';
        this.measure.setAttribute('aria-hidden', 'true');
        document.body.append(this.measure);
    }

    setTexts(closeBox, endTitle, endMessage, restart, landscapeHint, ringPx, ringRgb) {
        this.closeBoxName = closeBox;
        Notices.setTexts(landscapeHint, closeBox);
        this.endTitle = endTitle;
        const end = document.getElementById('end');
        end.querySelector('p').textContent = endMessage;
        end.querySelector('a').textContent = restart;
        document.documentElement.style.setProperty('--ring-width', px(ringPx));
        document.documentElement.style.setProperty('--ring-colour', rgb(ringRgb));
    }

    setHelp(title, close) {
        Help.setTexts(title, close);
    }

    addHelpLine(keys, meaning) {
        Help.addLine(keys, meaning);
    }

    showHelp() {
        Help.show();
    }

    createWindow(form, name, caption, width, height, border, titleBarPx, status) {
        const frame = document.createElement('section');
        frame.className = 'window';
        frame.dataset.name = name;
        frame.hidden = true;
        frame.style.borderWidth = px(border);
        frame.setAttribute('aria-labelledby', `caption-${form}`);
        const area = clientArea(width, height, status);
        frame.append(titleBar(form, caption, titleBarPx, this.closeBoxName), area.client);
        document.getElementById('desktop').append(frame);
        const view = {
            frame,
            caption,
            ...area,
            width: width + 2 * border,
            height: height + titleBarPx + 2 * border,
        };
        this.views.set(form, view);
        this.showBadge(this.badge);
        // A click or a tap, not a touch held for the menu: the program hears what pressed and how long it was held.
        let pressed = null;
        area.client.addEventListener('pointerdown', (event) => {
            const ours = event.isPrimary && event.button === 0 && event.target.tagName !== 'BUTTON';
            pressed = ours ? { pointer: event.pointerId, atMs: event.timeStamp } : null;
        });
        area.client.addEventListener('pointerup', (event) => {
            if (pressed?.pointer === event.pointerId) {
                const touch = event.pointerType !== 'mouse';
                Module._kr_clickAt(form, ...clientPoint(view, event), touch, event.timeStamp - pressed.atMs);
            }
            pressed = null;
        });
        for (const cancelled of ['pointercancel', 'contextmenu'])
            area.client.addEventListener(cancelled, () => {
                pressed = null;
            });
        place(view);
    }

    element(form, handle, name, tag, className, into, layer) {
        const node = document.createElement(tag);
        if (className) node.className = className;
        node.dataset.name = name;
        node.hidden = true;
        node.style.zIndex = layer;
        this.nodes.set(handle, node);
        this.views.get(form)[into].append(node);
        return node;
    }

    // An element that page-controls.js made: placed into a part of its window (pictures or buttons), stacked,
    // positioned and given the focus as the page's own.
    adopt(form, handle, node, into, layer) {
        node.hidden = true;
        node.style.zIndex = layer;
        this.nodes.set(handle, node);
        this.views.get(form)[into].append(node);
    }

    node(handle) {
        return this.nodes.get(handle);
    }

    addShape(form, shape, name, layer) {
        this.element(form, shape, name, 'div', 'shape', 'shapes', layer);
    }

    addLabel(form, label, name, caption, headline, fontPx, bold, back, fore, layer) {
        const node = this.element(form, label, name, headline ? 'h2' : 'p', 'label', 'texts', layer);
        node.textContent = caption;
        Object.assign(node.style, {
            fontSize: px(fontPx),
            fontWeight: bold ? '700' : '400',
            lineHeight: px(lineHeight(fontPx)),
            background: rgb(back),
            color: rgb(fore),
        });
    }

    // Whether a text fits a box as a label lays it out, measured in a copy of the label that is never shown.
    textFits(text, fontPx, bold, width, height) {
        this.measure.textContent = text;
        Object.assign(this.measure.style, {
            width: px(width),
            fontSize: px(fontPx),
            fontWeight: bold ? '700' : '400',
            lineHeight: px(lineHeight(fontPx)),
        });
        return this.measure.scrollHeight <= height && this.measure.scrollWidth <= width;
    }

    addImage(form, image, name, picture, accessibleName, description, layer) {
        const node = this.element(form, image, name, 'img', 'image', 'pictures', layer);
        // A photograph comes only later in a run, so it is decoded after the first frame.
        Frames.afterFirstFrame(() =>
            Boot.picture(picture).then((address) => {
                node.src = address;
            }),
        );
        node.alt = accessibleName;
        if (description) node.setAttribute('aria-description', description);
        node.draggable = false;
    }

    addButton(form, button, name, left, top, width, height, fontPx, layer) {
        const node = this.element(form, button, name, 'button', '', 'buttons', layer);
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
    }

    setVisual(visual, left, top, width, height, visible, covered, fill) {
        Frames.change(this.nodes.get(visual), (node) => {
            node.hidden = !visible;
            if (covered) node.setAttribute('aria-hidden', 'true');
            else node.removeAttribute('aria-hidden');
            const at = `translate(${px(left)}, ${px(top)})`;
            Object.assign(node.style, { transform: at, width: px(width), height: px(height) });
            if (node.className === 'shape') node.style.background = rgb(fill);
        });
    }

    setButton(button, caption, enabled, visible) {
        Frames.change(this.nodes.get(button), (node) => {
            node.textContent = caption;
            node.disabled = !enabled;
            node.hidden = !visible;
        });
    }

    setStatus(form, status) {
        Frames.change(this.views.get(form).status, (node) => {
            node.textContent = status;
        });
    }

    showWindow(form, shown) {
        const view = this.views.get(form);
        // The window shown last takes the keys; when it goes, the one shown before it takes them again.
        this.shownForms = this.shownForms.filter((other) => other !== form);
        if (shown) this.shownForms.push(form);
        this.visibleForm = this.shownForms.at(-1) ?? 0;
        const front = this.views.get(this.visibleForm);
        Frames.change(view.frame, (frame) => {
            frame.hidden = !shown;
            if (front) document.title = front.caption;
            // The page shows the front window alone in use: one shown behind it, such as the lesson's behind the
            // experiment, takes no click and is left out for screen readers until it is in front again.
            for (const other of this.views.values()) other.frame.inert = other !== front;
        });
    }

    setFocus(form, button) {
        Frames.afterChanges('focus', () => {
            const node = this.nodes.get(button);
            if (node) node.focus({ preventScroll: true });
            else if (this.views.get(form)?.frame.contains(document.activeElement)) document.activeElement.blur();
        });
    }

    showBadge(text) {
        this.badge = text;
        for (const badge of document.querySelectorAll('.badge')) {
            badge.textContent = text;
            badge.hidden = !text;
        }
    }

    fullScreen() {
        return document.fullscreenElement !== null;
    }

    setFullScreen(fullScreen) {
        if (fullScreen && !document.fullscreenElement) document.documentElement.requestFullscreen();
        else if (!fullScreen && document.fullscreenElement) document.exitFullscreen();
    }

    menuBegin(name) {
        Menu.begin(name);
    }

    menuItem(index, kind, text, key, enabled, checkable, checked) {
        Menu.item(index, kind, text, key, enabled, checkable, checked);
    }

    menuOpen(x, y) {
        Menu.show(x, y);
    }

    ended() {
        this.visibleForm = 0;
        this.shownForms = [];
        Help.hide();
        Menu.close();
        const end = document.getElementById('end');
        Frames.change(end, () => {
            document.getElementById('desktop').hidden = true;
            end.hidden = false;
            document.title = this.endTitle;
            end.querySelector('a').focus();
        });
    }

    tickServed(lateMs) {
        this.lateTicks?.push(lateMs);
    }

    // The language the address asks for with ?lang=CODE, or null.
    askedLanguage() {
        return new URLSearchParams(location.search).get('lang');
    }

    // The language the program speaks, and for a language asked for that it does not know, what it says.
    speaks(code, note) {
        document.documentElement.lang = code;
        Notices.language(note);
    }

    // A line above the windows, for a value of the address that the program cannot use.
    notice(text) {
        Notices.refuse(text);
    }

    virtualClock() {
        return new URLSearchParams(location.search).get('clock') === 'virtual';
    }

    // How late each tick's wake-up came, in ms, with ?stamps.
    get stamps() {
        return this.lateTicks;
    }
}

const Page = new PageWindows();

// The program waits for the fonts, so its first frame already draws and breaks its texts in Liberation Sans. Its
// WebAssembly is compiled by the page's start.
var Module = {
    instantiateWasm(imports, receive) {
        Boot.instantiate(imports).then((instance) => receive(instance));
        return {};
    },
    preRun: [
        () => {
            Module.addRunDependency('fonts');
            Boot.fonts.then(() => Module.removeRunDependency('fonts'));
        },
    ],
};

// What tests use: advance a virtual clock (the page opened with ?clock=virtual) and wait for the frame it draws.
window.kettenreaktion = {
    advance(ms) {
        Module._kr_advance(ms);
        return Frames.drawn();
    },
    drawn: () => Frames.drawn(),
    get stamps() {
        return Page.stamps;
    },
};
