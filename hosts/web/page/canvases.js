// The page's side of drawing areas. The program describes what a drawing area shows through a few drawing calls,
// which are carried out here on a 2D canvas at the next frame.
'use strict';
/* global Frames, Module, Names, Page, px, rgb */
/* exported Canvases */

const Canvases = (() => {
    const canvases = new Map(); // canvas handle -> { node, width, height, back }
    let context = null; // the context that drawing calls go to while a canvas paints

    // The canvas's pixels per CSS pixel: the screen's density and, full screen, the window's scale, so that the
    // picture stays crisp.
    function density(node) {
        const scale = node.offsetWidth ? node.getBoundingClientRect().width / node.offsetWidth : 1;
        return (window.devicePixelRatio || 1) * scale;
    }

    // Draws a canvas's picture into node, at ratio canvas pixels per CSS pixel.
    function paintInto(handle, node, ratio) {
        const canvas = canvases.get(handle);
        const width = Math.round(canvas.width * ratio);
        const height = Math.round(canvas.height * ratio);
        if (node.width !== width || node.height !== height) {
            node.width = width;
            node.height = height;
        }
        context = node.getContext('2d');
        context.setTransform(width / canvas.width, 0, 0, height / canvas.height, 0, 0);
        context.fillStyle = rgb(canvas.back);
        context.fillRect(0, 0, canvas.width, canvas.height);
        Module._kr_paintCanvas(handle);
        context = null;
    }

    function paint(handle) {
        const node = canvases.get(handle).node;
        paintInto(handle, node, density(node));
    }

    // Pictures for a worksheet are saved at twice their size on screen, so that they print sharply.
    const PrintScale = 2;

    // Hands a file to the user as a download under name.
    function download(name, blob) {
        const link = document.createElement('a');
        link.href = URL.createObjectURL(blob);
        link.download = name;
        link.hidden = true;
        document.body.append(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 0);
    }

    // Keyed by the canvas's record rather than its node, whose place and visibility change at the same frame.
    function invalidate(handle) {
        Frames.change(canvases.get(handle), () => paint(handle));
    }

    function repaintAll() {
        for (const handle of canvases.keys()) invalidate(handle);
    }
    addEventListener('resize', repaintAll);
    document.addEventListener('fullscreenchange', repaintAll);

    return {
        // Placed and sized by the page, as its pictures.
        add(form, handle, name, width, height, back, accessibleName, layer) {
            const node = document.createElement('canvas');
            node.className = 'canvas';
            node.dataset.name = name;
            node.setAttribute('role', 'img');
            node.setAttribute('aria-label', accessibleName);
            canvases.set(handle, { node, width, height, back });
            Page.adopt(form, handle, node, 'pictures', layer);
            invalidate(handle);
        },

        invalidate,

        downloadText(name, bytes) {
            const type = name.endsWith('.csv') ? 'text/csv;charset=utf-8' : 'text/plain';
            download(name, new Blob([bytes], { type }));
        },

        // The picture drawn offscreen, with the same drawing calls as on screen.
        downloadPicture(name, handle) {
            const node = document.createElement('canvas');
            paintInto(handle, node, PrintScale);
            node.toBlob((blob) => download(name, blob), 'image/png');
        },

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

        // A line of text, its alignment by the program's number (left, center or right, as a canvas names them).
        text(x, y, text, fontPx, bold, colour, align) {
            context.font = `${bold ? '700' : '400'} ${px(fontPx)} "Liberation Sans"`;
            context.textAlign = Names.of('align', align);
            context.textBaseline = 'alphabetic';
            context.fillStyle = rgb(colour);
            context.fillText(text, x, y);
        },
    };
})();
