"""The X screen of $DISPLAY (1280 x 1024, as the benches' Xvfb makes it) read through Xlib's shared-memory images,
for the benches that time a first frame: `colours()` counts the colours on a grid of points, and a screen is
non-blank once it shows more than two (a black root and a plain window background are two). A check takes
about 1 ms, so it adds little to any program's first frame (reading the screen through the socket took about
15 ms a check, and held up the X server the program was starting against)."""
import ctypes

x = ctypes.cdll.LoadLibrary("libX11.so.6")
xext = ctypes.cdll.LoadLibrary("libXext.so.6")
libc = ctypes.CDLL(None)
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XDefaultVisual.restype = ctypes.c_void_p
x.XDefaultVisual.argtypes = [ctypes.c_void_p, ctypes.c_int]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
display = x.XOpenDisplay(None)
root = x.XDefaultRootWindow(display)
W, H = 1280, 1024

class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]

class ShmSegment(ctypes.Structure):
    _fields_ = [("shmseg", ctypes.c_ulong), ("shmid", ctypes.c_int), ("shmaddr", ctypes.c_void_p),
                ("readOnly", ctypes.c_int)]

xext.XShmCreateImage.restype = ctypes.POINTER(XImage)
xext.XShmCreateImage.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_void_p,
                                 ctypes.POINTER(ShmSegment), ctypes.c_uint, ctypes.c_uint]
xext.XShmAttach.argtypes = [ctypes.c_void_p, ctypes.POINTER(ShmSegment)]
xext.XShmGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XImage), ctypes.c_int, ctypes.c_int,
                              ctypes.c_ulong]
libc.shmget.argtypes = [ctypes.c_int, ctypes.c_size_t, ctypes.c_int]
libc.shmat.restype = ctypes.c_void_p
libc.shmat.argtypes = [ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
libc.shmctl.argtypes = [ctypes.c_int, ctypes.c_int, ctypes.c_void_p]
segment = ShmSegment()
screen = xext.XShmCreateImage(display, x.XDefaultVisual(display, 0), 24, 2, None, ctypes.byref(segment), W, H)
row = screen.contents.bytes_per_line // 4
size = screen.contents.bytes_per_line * H
segment.shmid = libc.shmget(0, size, 0o1600)  # a private segment, created, read and written by us alone
segment.shmaddr = libc.shmat(segment.shmid, None, 0)
screen.contents.data = segment.shmaddr
if segment.shmid < 0 or not xext.XShmAttach(display, ctypes.byref(segment)):
    raise SystemExit("the X server's shared-memory images are not available")
x.XSync(display, 0)
libc.shmctl(segment.shmid, 0, None)  # removed once the server and we let go of it
pixels = memoryview((ctypes.c_char * size).from_address(segment.shmaddr)).cast("B").cast("I")

def colours():
    if not xext.XShmGetImage(display, root, screen, 0, 0, 0x00FFFFFF):
        return 0
    seen = set()
    for y in range(0, H, 8):
        seen.update(pixels[y * row: y * row + W: 8].tolist())
    return len(seen)
