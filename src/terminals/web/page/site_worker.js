'use strict';
// Writes the site's service worker from its template: the files it keeps
// (every file of the site but the worker itself) and a version made of their
// contents. Usage: node site_worker.js TEMPLATE SITE_DIR FILE...
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const [template, siteDir, ...files] = process.argv.slice(2);
const hash = crypto.createHash('sha256');
for (const file of files) hash.update(file + '\0').update(fs.readFileSync(path.join(siteDir, file)));
// The page itself is asked for as the site's folder, or by its name.
const kept = ['./', ...files];
const code = fs.readFileSync(template, 'utf8')
  .replace("'@VERSION@'", JSON.stringify(hash.digest('hex').slice(0, 16)))
  .replace("'@FILES@'", JSON.stringify(kept));
fs.writeFileSync(path.join(siteDir, 'service_worker.js'), code);
