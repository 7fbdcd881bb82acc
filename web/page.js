// The page's side of the browser build, run before the game's own code (--pre-js): the command
// line from the page's address, the data folder in IndexedDB, and the console.
//
//   index.html?autoplay&levels=2&seed=1    is    quorbel --autoplay --levels 2 --seed 1
//   index.html?settings={"ads_fill":"no-fill"}   passes those settings as a --settings file
//
// Every log line goes to the browser console (as --verbose does on the desktop): the console is
// the only place a page's player or tester sees them.

(function () {
  var DATA = '/data';
  var SETTINGS_FILE = '/tmp/quorbel-settings.json';
  var query = new URLSearchParams(window.location.search);
  var args = ['--verbose', '--data-dir', DATA];
  var settings = null;
  query.forEach(function (value, key) {
    if (key === 'settings') {
      settings = value;
      args.push('--settings', SETTINGS_FILE);
    } else if (key !== 'verbose' && key !== 'data-dir') {
      args.push('--' + key);
      if (value !== '') args.push(value);
    }
  });
  Module.arguments = args;
  Module.canvas = document.getElementById('canvas');

  var splash = document.getElementById('splash');
  function tell(text) {
    if (splash) splash.textContent = text;
  }
  Module.print = function (text) {
    console.log(text);
  };
  Module.printErr = function (text) {
    console.warn(text);
    // A start-up that cannot go on says why on the page too, not only in the console.
    if (/^quorbel: /.test(text)) tell(text);
  };
  Module.onRuntimeInitialized = function () {
    if (splash) splash.style.display = 'none';
  };
  Module.onAbort = function (what) {
    tell('quorbel stopped: ' + what);
    if (splash) splash.style.display = '';
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    if (settings !== null) FS.writeFile(SETTINGS_FILE, settings);
    FS.mkdir(DATA);
    try {
      FS.mount(IDBFS, {}, DATA);
    } catch (e) {
      console.warn('quorbel: no IndexedDB (' + e + '): progress lasts only while this page is open');
      return;
    }
    addRunDependency('quorbel-data');
    FS.syncfs(true, function (err) {
      // An unreadable store starts afresh, as a missing data folder does on the desktop.
      if (err) console.warn('quorbel: the saved data in IndexedDB cannot be read (' + err + '): starting afresh');
      removeRunDependency('quorbel-data');
    });
  });

  // Copies of the data folder into IndexedDB: one at a time, and a request made while one runs
  // starts one more afterwards, so the last write is always in. `then` runs once all is in.
  var persisting = false;
  var again = false;
  var waiting = [];
  Module.quorbelPersist = function (then) {
    if (then) waiting.push(then);
    if (persisting) {
      again = true;
      return;
    }
    persisting = true;
    FS.syncfs(false, function (err) {
      persisting = false;
      if (err) console.warn('quorbel: the data folder could not be written to IndexedDB (' + err + ')');
      if (again) {
        again = false;
        Module.quorbelPersist();
        return;
      }
      var done = waiting;
      waiting = [];
      done.forEach(function (f) {
        f();
      });
    });
  };
  // The run ended by itself (--frames, --levels): its data is kept, the last frame stays.
  Module.quorbelEnded = function () {
    Module.quorbelPersist(function () {
      console.log('page: run ended, data kept');
    });
  };
  // The settings' QUIT: a page cannot close its tab, so it opens afresh on the home screen.
  Module.quorbelGoHome = function () {
    Module.quorbelPersist(function () {
      window.location.replace(window.location.pathname);
    });
  };
  window.addEventListener('pagehide', function () {
    Module.quorbelPersist();
  });
  // A long press must not open a menu over the game, nor a swipe scroll or zoom the page.
  Module.canvas.addEventListener('contextmenu', function (e) {
    e.preventDefault();
  });
  document.addEventListener('touchmove', function (e) {
    e.preventDefault();
  }, {passive: false});
})();
