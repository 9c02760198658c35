// The program's windows in the page, built and changed by the program through the methods below. The program holds
// every scene, layout, timing and text: windows, elements and buttons are known here by the program's handles.
'use strict';
/* global Boot, Frames, Help, Menu, Module, Notices, clientArea, clientPoint, fontStyle, place, px, rgb, titleBar */
/* exported Page */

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
        const placeAll = () => this.views.forEach(place);
        addEventListener('resize', placeAll);
        Notices.onChange = placeAll;
        document.addEventListener('fullscreenchange', placeAll);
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

    // An element of a window, placed into a part of it (texts, buttons, pictures or shapes) and stacked by its layer:
    // made here, or made by the controls' script.
    adopt(form, handle, node, into, layer) {
        node.hidden = true;
        node.style.zIndex = layer;
        this.nodes.set(handle, node);
        this.views.get(form)[into].append(node);
        return node;
    }

    element(form, handle, name, tag, className, into, layer) {
        const node = document.createElement(tag);
        if (className) node.className = className;
        node.dataset.name = name;
        return this.adopt(form, handle, node, into, layer);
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
            ...fontStyle(fontPx),
            fontWeight: bold ? '700' : '400',
            background: rgb(back),
            color: rgb(fore),
        });
    }

    // Whether a text fits a box as a label lays it out, measured in a copy of the label that is never shown.
    textFits(text, fontPx, bold, width, height) {
        this.measure.textContent = text;
        Object.assign(this.measure.style, {
            width: px(width),
            ...fontStyle(fontPx),
            fontWeight: bold ? '700' : '400',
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
}

const Page = new PageWindows();
