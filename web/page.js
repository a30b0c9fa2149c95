// The page's own duties round the game: loading it (and saying so), the focus, the keys the page keeps
// for itself, the end of a run, failures in the player's words, and updates of the offline copy.
(function () {
  'use strict';
  (window.pageScripts = window.pageScripts || []).push('page.js');
  var root = document.documentElement;
  var canvas = document.getElementById('screen');

  // --- what went wrong, in the player's words, and what to do about it -------------------------------
  var failures = {
    file: ['The game cannot start from a file on this computer: a browser does not let a page opened as a file load the game\u2019s program.',
           'Open it from a web server instead, for example: run python3 -m http.server in the game\u2019s folder and visit http://localhost:8000/.'],
    missing: ['The game could not be loaded: its program did not arrive.',
              'Check the connection and reload the page. If you publish this page, copy every file of its folder to the server.'],
    browser: ['This browser cannot run the game: it needs WebAssembly.',
              'Open the page in a current version of Firefox, Chrome, Edge or Safari.'],
    stopped: ['The game stopped because of an error.', 'Reload the page to start again.'],
    // A host's own policy, sent with the page, holds beside the page's: reloading cannot help there.
    policy: ['The game cannot start: this site\u2019s Content-Security-Policy does not let the page run the game\u2019s WebAssembly program.',
             'Reloading will not help. Whoever publishes this page: let the policy allow it, with script-src \'self\' \'wasm-unsafe-eval\' (see docs/hosting.md).'],
    trustedTypes: ['The game cannot start: this site\u2019s Content-Security-Policy asks for Trusted Types and does not let the page make its own policy for them, \u201ccrossnumber\u201d.',
                   'Reloading will not help. Whoever publishes this page: add crossnumber to the policy\u2019s trusted-types list (see docs/hosting.md).']
  };
  var shownKind = null;
  function fail(kind, detail) {
    var box = document.getElementById('failure');
    // The first failure is the one that explains the rest, but for an error that a host's policy explains.
    if (!box.hidden && !(shownKind === 'stopped' && (kind === 'policy' || kind === 'trustedTypes'))) return;
    shownKind = kind;
    document.getElementById('failure-what').textContent = failures[kind][0];
    document.getElementById('failure-todo').textContent = failures[kind][1];
    document.getElementById('failure-detail').textContent = detail ? 'Details: ' + detail : '';
    box.hidden = false;
    root.classList.add('failed');
    document.getElementById('loading').hidden = true;
  }
  // What a host's policy blocked, by the words of the error.
  function kindOf(error) {
    var words = String(error);
    if (/TrustedScriptURL|TrustedScript|TrustedHTML|Trusted Type/i.test(words)) return 'trustedTypes';
    if (/Content.Security.Policy|unsafe-eval|wasm-eval/i.test(words)) return 'policy';
    return 'stopped';
  }
  window.addEventListener('error', function (event) {
    if (event.target !== window) return;  // a file that did not load: said below, by name
    fail(kindOf(event.message || event.error), String(event.message || event.error));
  });
  window.addEventListener('unhandledrejection', function (event) { fail(kindOf(event.reason), String(event.reason)); });
  document.addEventListener('securitypolicyviolation', function (event) {
    if (event.disposition !== 'enforce') return;
    if (/trusted-types/.test(event.effectiveDirective)) fail('trustedTypes', event.originalPolicy);
    else if (event.blockedURI === 'wasm-eval' || event.blockedURI === 'eval') fail('policy', event.originalPolicy);
  });

  // --- a script of the page that did not arrive: one line naming it, over the picture's room ----------
  // Each of the page's scripts notes itself in window.pageScripts as it starts; by the page's load event
  // every one of them has run or failed.
  var pageScripts = {
    'picture.js': 'the picture\u2019s scaling', 'keys.js': 'the on-screen keys', 'series.js': 'the series of puzzles',
    'a11y.js': 'the screen reader\u2019s text', 'pointer.js': 'taps and clicks on the board'
  };
  window.addEventListener('load', function () {
    var ran = window.pageScripts || [];
    var missing = Object.keys(pageScripts).filter(function (name) { return ran.indexOf(name) < 0; });
    if (!missing.length) return;
    var line = document.getElementById('missing');
    line.textContent = 'Part of the page did not load: ' + missing.map(function (name) {
      return name + ' (' + pageScripts[name] + ')';
    }).join(', ') + '. Check the connection and reload the page.';
    line.hidden = false;
  });

  function focus() { canvas.focus({ preventScroll: true }); }
  window.addEventListener('load', focus);
  document.addEventListener('mousedown', function (event) {
    if (event.target.closest('#failure')) return;  // its words can be selected and copied
    event.preventDefault();
    focus();
  });
  focus();

  // --- loading: a word at once, the share of the module that has arrived after a second --------------
  var loading = document.getElementById('loading');
  var progress = document.getElementById('loading-progress');
  var loadedShare = null;
  var showProgressTimer = setTimeout(function () {
    progress.hidden = false;
    if (loadedShare !== null) progress.value = loadedShare;
  }, 1000);
  function loaded(bytes, total) {
    if (!(total > 0)) return;  // no size given: the bar stays a bar that only says "busy"
    loadedShare = Math.min(1, bytes / total);
    if (!progress.hidden) progress.value = loadedShare;
  }
  // Loading ends with the first frame, or with the notice of an address that names no puzzle.
  function loadingDone() {
    clearTimeout(showProgressTimer);
    loading.hidden = true;
  }
  canvas.addEventListener('crossnumberframe', loadingDone, { once: true });
  canvas.addEventListener('crossnumberbadpuzzle', loadingDone, { once: true });
  // The response again, its body counted on its way to the compiler.
  function counted(response) {
    if (!response.body || !window.ReadableStream) return response;
    // A compressed answer's length counts other bytes than those that come out of it.
    var total = response.headers.get('content-encoding') ? 0 : Number(response.headers.get('content-length')) || 0;
    var reader = response.body.getReader();
    var bytes = 0;
    var body = new ReadableStream({
      pull: function (controller) {
        return reader.read().then(function (part) {
          if (part.done) {
            controller.close();
            return;
          }
          bytes += part.value.length;
          loaded(bytes, total);
          controller.enqueue(part.value);
        });
      }
    });
    return new Response(body, { headers: { 'content-type': response.headers.get('content-type') || '' } });
  }

  // --- keys the page keeps, and keys typed before the game listens ------------------------------------
  function toggleFullscreen() {
    if (document.fullscreenElement || document.webkitFullscreenElement) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      return true;
    }
    var request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!request) return false;
    var asked = request.call(root);
    if (asked && asked.catch) asked.catch(function () {});
    return true;
  }
  var listening = false;
  var early = [];
  window.addEventListener('keydown', function (event) {
    var plain = !event.ctrlKey && !event.metaKey && !event.shiftKey;
    if ((event.code === 'F11' && plain && !event.altKey) || (event.key === 'Enter' && event.altKey && plain)) {
      event.stopImmediatePropagation();
      if (event.repeat || toggleFullscreen() || event.altKey) event.preventDefault();
      return;
    }
    if (listening) return;
    // Held back, in order, and handed to the game once it listens. Of their browser meanings only those
    // of the keys the game reads are taken away: a character or a cursor key (Tab still moves the focus).
    event.stopImmediatePropagation();
    if (!event.ctrlKey && !event.altKey && !event.metaKey &&
        ((event.key.length === 1 && event.key !== '\t') || /^Arrow/.test(event.key) || /^Numpad\d$/.test(event.code)))
      event.preventDefault();
    early.push({ code: event.code, key: event.key, location: event.location, repeat: event.repeat,
                 ctrlKey: event.ctrlKey, shiftKey: event.shiftKey, altKey: event.altKey, metaKey: event.metaKey,
                 modifierNumLock: event.getModifierState('NumLock'),
                 modifierCapsLock: event.getModifierState('CapsLock'), bubbles: true, cancelable: true });
  }, true);
  function startListening() {
    listening = true;
    early.splice(0).forEach(function (init) { document.dispatchEvent(new KeyboardEvent('keydown', init)); });
  }

  // --- the end of a run: its buttons, the first of them focused, so that Enter or Space starts again ---
  var end = document.getElementById('end');
  var again = document.getElementById('again');
  canvas.addEventListener('crossnumberfinished', function () {
    root.classList.add('finished');
    end.hidden = false;
    end.querySelector('button').focus({ preventScroll: true });
  });
  again.addEventListener('click', function () { location.reload(); });
  // The finger that ended the run on Quit lifts where the end's buttons now stand: only a press that
  // began on them is theirs (Enter and Space on a focused one always are).
  var pressedOnEnd = false;
  end.addEventListener('pointerdown', function () { pressedOnEnd = true; });
  end.addEventListener('click', function (event) {
    if (event.detail === 0 || pressedOnEnd) return;
    event.preventDefault();
    event.stopImmediatePropagation();
  }, true);

  // --- a new build of the offline copy: offered, never forced on a game in progress --------------------
  // The offer stands in a band of its own above the picture; "Not now" puts it away for this visit (the
  // new build then starts once every page of the old one has closed).
  var update = document.getElementById('update');
  var updateDismissed = false;
  function offerUpdate(worker) {
    if (updateDismissed) return;
    update.hidden = false;
    document.getElementById('restart').onclick = function () {
      navigator.serviceWorker.addEventListener('controllerchange', function () { location.reload(); });
      worker.postMessage('take over');
    };
  }
  document.getElementById('dismiss').addEventListener('click', function () {
    updateDismissed = true;
    update.hidden = true;
    focus();
  });
  function watchUpdates(registration) {
    if (!registration) return;
    // Only where an older build serves the page: the first install needs no restart.
    var offerWhenInstalled = function (worker) {
      if (!worker || !navigator.serviceWorker.controller) return;
      if (worker.state === 'installed') offerUpdate(worker);
      else worker.addEventListener('statechange', function () { if (worker.state === 'installed') offerUpdate(worker); });
    };
    offerWhenInstalled(registration.waiting);
    registration.addEventListener('updatefound', function () { offerWhenInstalled(registration.installing); });
    // An installed app may stay open for days: coming back to it looks for a new build.
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'visible') registration.update().catch(function () {});
    });
  }

  // --- loading the game -------------------------------------------------------------------------------
  window.Module = {
    // The module is fetched here rather than by the loader, so that each way of failing gets its words.
    instantiateWasm: function (imports, receive) {
      wasmResponse.then(function (response) {
        if (!response.ok) throw { kind: 'missing', detail: 'crossnumber.wasm: HTTP ' + response.status };
        // Compiled while it downloads where the server names its type; a server that does not is fine.
        var streams = WebAssembly.instantiateStreaming && /^application\/wasm/.test(response.headers.get('content-type'));
        response = counted(response);
        if (streams) return WebAssembly.instantiateStreaming(response, imports);
        return response.arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
      }, function (error) {
        throw { kind: 'missing', detail: 'crossnumber.wasm: ' + error };
      }).then(function (result) {
        receive(result.instance, result.module);
      }, function (error) {
        if (error && error.kind) fail(error.kind, error.detail);
        else fail('stopped', String(error));
      });
      return {};
    },
    onAbort: function (what) { fail('stopped', String(what)); },
    postRun: [startListening]
  };
  // The two addresses of scripts the page hands the browser, the loader and the service worker, as a
  // host that requires Trusted Types wants them: made by a policy of the page's own that makes only
  // these two. Where the host's list of policies lacks it, the plain address fails and is named.
  var scriptAddress = function (address) { return address; };
  if (window.trustedTypes && window.trustedTypes.createPolicy) {
    try {
      var addresses = window.trustedTypes.createPolicy('crossnumber', {
        createScriptURL: function (address) {
          if (address !== 'crossnumber.js' && address !== 'sw.js') throw new TypeError('not a script of the page: ' + address);
          return address;
        }
      });
      scriptAddress = function (address) { return addresses.createScriptURL(address); };
    } catch (error) {}
  }
  // The loader is only started where it can work. The module and the loader are asked for by the page's
  // head at once (preload), so both are on their way before this script runs; the module is fetched here
  // rather than by the loader.
  var wasmResponse;
  function startLoading() {
    wasmResponse = fetch('crossnumber.wasm', { credentials: 'same-origin' });
    var loader = document.createElement('script');
    try {
      loader.src = scriptAddress('crossnumber.js');
    } catch (error) {  // a host that requires Trusted Types of a policy other than the page's
      fail(kindOf(error), String(error));
      return;
    }
    loader.onerror = function () { fail('missing', 'crossnumber.js did not load'); };
    document.body.appendChild(loader);
  }
  if (location.protocol === 'file:') {
    fail('file');
  } else if (typeof WebAssembly !== 'object' || !window.fetch || !window.Promise) {
    fail('browser');
  } else {
    startLoading();
    if ('serviceWorker' in navigator) {
      window.addEventListener('load', function () {
        var worker;
        try {
          worker = scriptAddress('sw.js');
        } catch (error) {
          return;  // the loader's failure has said why
        }
        navigator.serviceWorker.register(worker).then(watchUpdates, function () {});
      });
    }
  }
})();
