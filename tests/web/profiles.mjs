// The screens the web tests lay the page out on: width, height, device pixel ratio, and whether it is a
// touch screen (a phone; a desktop shows its keys by their toggle).
export const screenProfiles = [
  [667, 375, 2, true], [360, 640, 1.5, true], [640, 360, 1.5, true], [500, 400, 1, false], [320, 640, 1, true],
  [412, 915, 2.625, true], [390, 844, 3, true], [1366, 768, 1, false], [1280, 720, 1, false], [844, 390, 3, true],
  [900, 700, 1.5, false], [320, 480, 2, true], [480, 320, 2, true],
];
export const phoneProfiles = screenProfiles.filter(([, , , touch]) => touch);
export const profileLabel = ([width, height, ratio]) => `${width}x${height}@${ratio}`;
