// The page's side of sliders and drop-down lists, real page elements named for screen readers, of labels whose text
// changes, of the end page's links to the experiment and the reactor, and of files offered for download.
'use strict';
/* global Address, Module, Page, fontStyle, px */
/* exported Controls */

const Controls = (() => {
    const controls = new Map(); // slider or list handle -> its node
    const labels = new Map(); // label handle -> its node, found once

    function place(node, left, top, width, height) {
        Object.assign(node.style, { left: px(left), top: px(top), width: px(width), height: px(height) });
    }

    // The end page offers the experiment and the reactor beside a new start, on the same clock.
    const clock = Address.get('clock');
    for (const name of ['experiment', 'reactor']) {
        document.getElementById(`${name}-link`).search = clock
            ? `?${name}&clock=${encodeURIComponent(clock)}`
            : `?${name}`;
    }

    return {
        addSlider(form, handle, name, left, top, width, height, min, max, smallStep, largeStep, accessibleName, layer) {
            const node = document.createElement('input');
            node.type = 'range';
            node.className = 'slider';
            node.dataset.name = name;
            Object.assign(node, { min, max, step: smallStep });
            node.setAttribute('aria-label', accessibleName);
            node.addEventListener('input', () => Module._kr_slide(handle, Number(node.value)));
            node.addEventListener('focus', () => Module._kr_focusControl(handle));
            node.addEventListener('keydown', (event) => {
                // Page Up and Page Down move by the large step, which a range input does not know.
                const direction = { PageUp: 1, PageDown: -1 }[event.key];
                if (direction) {
                    event.preventDefault();
                    event.stopPropagation();
                    Module._kr_slide(handle, Number(node.value) + direction * largeStep);
                }
            });
            controls.set(handle, node);
            Page.adopt(form, handle, node, 'buttons', layer);
            place(node, left, top, width, height);
        },

        addChoice(form, handle, name, left, top, width, height, fontPx, options, accessibleName, layer) {
            const node = document.createElement('select');
            node.className = 'choice';
            node.dataset.name = name;
            node.setAttribute('aria-label', accessibleName);
            for (const option of options) node.add(new Option(option));
            node.style.font = `${px(fontPx)} "Liberation Sans"`;
            node.addEventListener('change', () => Module._kr_choose(handle, node.selectedIndex));
            node.addEventListener('focus', () => Module._kr_focusControl(handle));
            controls.set(handle, node);
            Page.adopt(form, handle, node, 'buttons', layer);
            place(node, left, top, width, height);
        },

        setControl(handle, value, enabled, visible) {
            const node = controls.get(handle);
            if (node.type === 'range') node.value = String(value);
            else node.selectedIndex = value;
            node.disabled = !enabled;
            node.hidden = !visible;
        },

        // The program sets a text too long for its box at the label's own size smaller, as the desktop does.
        setLabelText(handle, text, fontPx) {
            let node = labels.get(handle);
            if (!node) {
                node = Page.node(handle);
                labels.set(handle, node);
            }
            // A text that changes while it shows, such as a counter, would be read out at every step; a reader
            // hears of the scene through the status instead. A text that appears is still told.
            if (!node.hidden && !node.hasAttribute('aria-live')) node.setAttribute('aria-live', 'off');
            if (node.textContent !== text) node.textContent = text;
            if (node.style.fontSize !== px(fontPx)) Object.assign(node.style, fontStyle(fontPx));
        },

        setEndLink(id, text) {
            document.getElementById(id).textContent = text;
        },
    };
})();
