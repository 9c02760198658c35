// Where the tests find the built page: as a file, and served over HTTP on the loopback as a web server would.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { pathToFileURL } = require('node:url');

const SiteDir = process.env.KR_WEB_SITE_DIR || path.join(__dirname, '..', '..', 'build', 'web');
const MediaTypes = { '.html': 'text/html; charset=utf-8' };

function fileUrl() {
    return pathToFileURL(path.join(SiteDir, 'index.html')).href;
}

// Serves the folder on a free port of 127.0.0.1; resolves to the page's address and a function that stops serving.
function serve() {
    const server = http.createServer((request, response) => {
        const name = new URL(request.url, 'http://127.0.0.1').pathname.replace(/\/$/, '/index.html');
        const file = path.join(SiteDir, path.normalize(name));
        fs.readFile(file, (error, body) => {
            if (error || !file.startsWith(SiteDir)) {
                response.writeHead(404).end();
                return;
            }
            response.writeHead(200, { 'Content-Type': MediaTypes[path.extname(file)] || 'application/octet-stream' });
            response.end(body);
        });
    });
    return new Promise((resolve) => {
        server.listen(0, '127.0.0.1', () =>
            resolve({
                url: `http://127.0.0.1:${server.address().port}/`,
                close: () => new Promise((done) => server.close(done)),
            }),
        );
    });
}

module.exports = { SiteDir, fileUrl, serve };
