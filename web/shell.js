// The page around the app: it fills the module's file system before main
// (the documents folder from IndexedDB, the resources every screen needs
// from one pack), fetches the rest as the app asks for it, and turns the
// browser's back button, first touch and storage into the device's.
'use strict';
(function () {
  const status = document.getElementById('status');
  const canvas = document.getElementById('canvas');
  const resourceDir = '/resources';

  function say(text) {
    status.textContent = text;
    status.style.display = text ? 'block' : 'none';
  }

  function writeFile(path, bytes) {
    const FS = Module.FS;
    FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
    // Whole files only: a reader never sees one half written.
    FS.writeFile(path + '.part', bytes);
    FS.rename(path + '.part', path);
  }

  async function fetchBytes(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status);
    return new Uint8Array(await response.arrayBuffer());
  }

  // The start pack: one file of concatenated resources and its index.
  async function loadPack() {
    const [index, bytes] = await Promise.all([fetch('base.json').then((r) => r.json()), fetchBytes('base.bin')]);
    for (const [path, offset, size] of index.files) writeFile(resourceDir + '/' + path, bytes.subarray(offset, offset + size));
  }

  // Pictures after the start: one by one as the app asks for them.
  const waiting = [];
  let running = 0;
  const maxRunning = 6;
  function pump() {
    while (running < maxRunning && waiting.length) {
      const job = waiting.shift();
      running++;
      fetchBytes('res/' + job.path.substring(resourceDir.length + 1))
        .then((bytes) => {
          writeFile(job.path, bytes);
          Module._lumenary_web_arrived();
        })
        .catch(() => {
          // Offline or a passing fault: asked again a little later.
          job.tries++;
          if (job.tries < 8) setTimeout(() => { waiting.push(job); pump(); }, 1000 * job.tries);
        })
        .finally(() => {
          running--;
          pump();
        });
    }
  }

  // Stored files reach IndexedDB after each save; saves during a flush are
  // flushed once it ends.
  let syncing = false, again = false;
  function syncDocuments() {
    if (syncing) { again = true; return; }
    syncing = true;
    Module.FS.syncfs(false, (err) => {
      if (err) console.warn('lumenary: documents not stored', err);
      syncing = false;
      if (again) { again = false; syncDocuments(); }
    });
  }

  // The browser's back button: one history entry of our own, entered on the
  // first touch (browsers keep entries made without one out of the back
  // button), taken back by each press and made again.
  let historyEntry = false;
  function enterHistory() {
    if (historyEntry) return;
    historyEntry = true;
    history.pushState({ lumenary: true }, '');
  }
  window.addEventListener('popstate', () => {
    if (!historyEntry || !Module.calledRun) return;
    history.pushState({ lumenary: true }, '');
    Module._lumenary_web_back();
  });

  // Sound may start only after the learner's touch, and some browsers let it
  // start only from the touch's own handler: the audio context is made (the
  // app's sound opens onto it later, at its first sound) and resumed here, on
  // the first touch and on any after the browser suspended it.
  function firstTouch() {
    enterHistory();
    const AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext) return;
    const SDL2 = (Module.SDL2 = Module.SDL2 || {});
    if (!SDL2.audioContext) {
      try {
        SDL2.audioContext = new AudioContext();
      } catch (err) {
        return;
      }
    }
    if (SDL2.audioContext.state !== 'running') SDL2.audioContext.resume().catch(() => {});
  }
  for (const type of ['touchend', 'pointerup', 'keydown']) document.addEventListener(type, firstTouch, true);
  // No page zoom or scroll: every touch is the app's.
  for (const type of ['touchmove', 'gesturestart', 'dblclick'])
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });

  var Module = {
    canvas: canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    preRun: [
      () => {
        const FS = Module.FS;
        FS.mkdir('/documents');
        FS.mount(FS.filesystems.IDBFS, {}, '/documents');
        Module.addRunDependency('documents');
        FS.syncfs(true, (err) => {
          if (err) console.warn('lumenary: stored documents not read', err);
          Module.removeRunDependency('documents');
        });
        Module.addRunDependency('resources');
        loadPack()
          .then(() => Module.removeRunDependency('resources'))
          .catch((err) => {
            console.error(err);
            say('Lumenary could not load. Check the connection and reload.');
          });
      },
    ],
    onAbort: () => say('Lumenary stopped.'),
    lumenaryFetch: (path) => {
      waiting.push({ path: path, tries: 0 });
      pump();
    },
    lumenarySyncDocuments: syncDocuments,
    lumenaryStarted: () => {
      say('');
      // Start-up as measured: from navigation to the first frame drawn.
      const watch = () => {
        if (Module._lumenary_web_frames() > 0) window.lumenaryFirstFrame = performance.now();
        else requestAnimationFrame(watch);
      };
      watch();
    },
  };
  window.Module = Module;
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden' && Module.calledRun) syncDocuments();
  });

  say('Lumenary…');
  const script = document.createElement('script');
  script.src = 'lumenary.js';
  script.onerror = () => say('Lumenary could not load. Check the connection and reload.');
  document.body.appendChild(script);

  if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((err) => console.warn('lumenary: no offline copy', err));
    });
  }
})();
