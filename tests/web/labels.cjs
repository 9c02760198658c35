// The labels of the window the page shows, as the browser lays them out.
'use strict';

// For each label: whether it is shown, the text of each line as the browser broke it, its font size in pixels, and
// whether its text fits its box. With unhide, a hidden label is laid out as if shown, and hidden again.
function browserLabels(page, { unhide = false } = {}) {
    return page.evaluate((unhide) => {
        const labels = {};
        for (const node of document.querySelectorAll('.window:not([hidden]) .label')) {
            const visible = !node.hidden;
            node.hidden = !(visible || unhide);
            const lines = [];
            // An empty label has no text to break into lines.
            if (!node.hidden && node.firstChild) {
                const text = node.firstChild;
                const range = document.createRange();
                let lineTop;
                let line = '';
                for (let i = 0; i < text.length; ++i) {
                    range.setStart(text, i);
                    range.setEnd(text, i + 1);
                    const rect = range.getClientRects()[0];
                    if (rect && lineTop !== undefined && rect.top > lineTop + 1) {
                        lines.push(line.trim());
                        line = '';
                    }
                    if (rect && (lineTop === undefined || rect.top > lineTop + 1)) lineTop = rect.top;
                    line += text.data[i];
                }
                lines.push(line.trim());
            }
            labels[node.dataset.name] = {
                visible,
                lines,
                text: node.textContent,
                fontPx: parseFloat(node.style.fontSize),
                fits: node.scrollWidth <= node.clientWidth && node.scrollHeight <= node.clientHeight,
            };
            node.hidden = !visible;
        }
        return labels;
    }, unhide);
}

module.exports = { browserLabels };
