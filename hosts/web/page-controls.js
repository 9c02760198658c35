// The page's side of drawing areas, sliders and drop-down lists, and of labels whose text changes. The program
// describes what a drawing area shows through a few drawing calls, which are carried out here on a 2D canvas; the
// controls are real page elements, named for screen readers. The experiment's window is opened from the page's
// address.
'use strict';
/* exported PageControls */

const PageControls = (() => {
    const canvases = new Map(); // canvas handle -> { node, width, height, back }
    const controls = new Map(); // slider or list handle -> its node
    const labels = new Map(); // label handle -> its node, found once
    const dirty = new Set();
    let frameRequested = false;
    let context = null; // the context that drawing calls go to while a canvas paints
    const parameters = new URLSearchParams(location.search);
    const Aligns = ['left', 'center', 'right'];

    function rgb(colour) {
        return `#${colour.toString(16).padStart(6, '0')}`;
    }

    function px(value) {
        return `${value}px`;
    }

    // The canvas's pixels per CSS pixel: the screen's density and, full screen, the window's scale, so that the
    // picture stays crisp.
    function density(node) {
        const scale = node.offsetWidth ? node.getBoundingClientRect().width / node.offsetWidth : 1;
        return (window.devicePixelRatio || 1) * scale;
    }

    function paint(handle) {
        const canvas = canvases.get(handle);
        const ratio = density(canvas.node);
        const width = Math.round(canvas.width * ratio);
        const height = Math.round(canvas.height * ratio);
        if (canvas.node.width !== width || canvas.node.height !== height) {
            canvas.node.width = width;
            canvas.node.height = height;
        }
        context = canvas.node.getContext('2d');
        context.setTransform(width / canvas.width, 0, 0, height / canvas.height, 0, 0);
        context.fillStyle = rgb(canvas.back);
        context.fillRect(0, 0, canvas.width, canvas.height);
        Module._kr_paintCanvas(handle);
        context = null;
    }

    function draw() {
        frameRequested = false;
        for (const handle of dirty) paint(handle);
        dirty.clear();
    }

    function invalidate(handle) {
        dirty.add(handle);
        if (!frameRequested) {
            frameRequested = true;
            requestAnimationFrame(draw);
        }
    }

    function repaintAll() {
        for (const handle of canvases.keys()) invalidate(handle);
    }
    addEventListener('resize', repaintAll);
    document.addEventListener('fullscreenchange', repaintAll);

    function place(node, left, top, width, height) {
        Object.assign(node.style, { left: px(left), top: px(top), width: px(width), height: px(height) });
    }

    return {
        // Placed and sized by the page, as its pictures.
        addCanvas(form, handle, name, width, height, back, accessibleName, layer) {
            const node = document.createElement('canvas');
            node.className = 'canvas';
            node.dataset.name = name;
            node.setAttribute('role', 'img');
            node.setAttribute('aria-label', accessibleName);
            canvases.set(handle, { node, width, height, back });
            Page.adopt(form, handle, node, 'pictures', layer);
            invalidate(handle);
        },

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

        setLabelText(handle, text) {
            let node = labels.get(handle);
            if (!node) {
                node = Page.node(handle);
                labels.set(handle, node);
            }
            // A text that changes while it shows, such as a counter, would be read out at every step; a reader
            // hears of the scene through the status instead. A text that appears is still told.
            if (!node.hidden && !node.hasAttribute('aria-live')) node.setAttribute('aria-live', 'off');
            if (node.textContent !== text) node.textContent = text;
        },

        invalidate,

        dots(xy, radius, fill, outline) {
            // As a shape of the scenes: the one-pixel outline runs along the inside of the circle's edge.
            context.beginPath();
            for (let i = 0; i < xy.length; i += 2) {
                context.moveTo(xy[i] + radius - 0.5, xy[i + 1]);
                context.arc(xy[i], xy[i + 1], radius - 0.5, 0, 2 * Math.PI);
            }
            context.fillStyle = rgb(fill);
            context.fill();
            context.lineWidth = 1;
            context.strokeStyle = rgb(outline);
            context.stroke();
        },

        ring(x, y, radius, colour, width) {
            context.beginPath();
            context.arc(x, y, radius, 0, 2 * Math.PI);
            context.lineWidth = width;
            context.strokeStyle = rgb(colour);
            context.stroke();
        },

        polyline(xy, colour, width) {
            if (xy.length < 4) return;
            context.beginPath();
            context.moveTo(xy[0], xy[1]);
            for (let i = 2; i < xy.length; i += 2) context.lineTo(xy[i], xy[i + 1]);
            context.lineWidth = width;
            context.lineCap = 'butt';
            context.lineJoin = 'miter';
            context.strokeStyle = rgb(colour);
            context.stroke();
        },

        rectangle(left, top, width, height, fill) {
            context.fillStyle = rgb(fill);
            context.fillRect(left, top, width, height);
        },

        text(x, y, text, fontPx, bold, colour, align) {
            context.font = `${bold ? '700' : '400'} ${px(fontPx)} "Liberation Sans"`;
            context.textAlign = Aligns[align];
            context.textBaseline = 'alphabetic';
            context.fillStyle = rgb(colour);
            context.fillText(text, x, y);
        },

        setEndLink(id, text) {
            document.getElementById(id).textContent = text;
        },

        // Offers text as a file under name: a link to it, clicked. The link's address is let go a minute later,
        // long after the browser has taken the file.
        download(name, text) {
            const link = document.createElement('a');
            link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain;charset=utf-8' }));
            link.download = name;
            link.click();
            setTimeout(() => URL.revokeObjectURL(link.href), 60000);
        },

        asksFor(name) {
            return parameters.has(name);
        },

        parameter(name) {
            return parameters.get(name);
        },

        // Paints every canvas that waits for the next frame at once, for the frame benchmark.
        paintNow: draw,

        // Resolves once every canvas asked for so far is painted.
        painted() {
            return frameRequested
                ? new Promise((resolve) => requestAnimationFrame(() => resolve()))
                : Promise.resolve();
        },
    };
})();

// The end page offers the experiment and the reactor beside a new start, on the same clock.
(() => {
    const clock = new URLSearchParams(location.search).get('clock');
    for (const name of ['experiment', 'reactor']) {
        const link = document.getElementById(`${name}-link`);
        link.search = clock ? `?${name}&clock=${encodeURIComponent(clock)}` : `?${name}`;
    }
})();
