// A window's frame in the page: its title bar, its client area, and its place in the page.
'use strict';
/* global Module, UprightTouchScreen, px */
/* exported place, clientPoint, titleBar, clientArea */

// On a phone or tablet held upright the windows shrink no further than this, and the page is panned and zoomed
// instead.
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

// Where a mouse event lies in the window's client area, in the client's own CSS pixels at any scale.
function clientPoint(view, event) {
    const area = view.client.getBoundingClientRect();
    const scale = area.width / view.client.offsetWidth;
    return [(event.clientX - area.left) / scale, (event.clientY - area.top) / scale];
}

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
