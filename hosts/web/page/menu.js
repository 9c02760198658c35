// The teacher's menu, opened by a right click, the context-menu key or Shift+F10, and worked with the arrow keys,
// Enter or Space, and Esc, as the menus of a desktop are. The program gives its lines each time it opens.
'use strict';
/* global Module, Names, px */
/* exported Menu */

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
        if (kind === 'separator') {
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
        if (kind === 'section') {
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
        // One line, its kind by the program's number (entry, section or separator).
        item(index, kindNumber, text, key, enabled, checkable, checked) {
            const kind = Names.of('menu', kindNumber);
            const node = line(kind, text, key);
            if (kind !== 'entry') return;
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
