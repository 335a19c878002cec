// Reading Java class files; see classfile.h.

#include "pack/classfile.h"

#include <QCoreApplication>
#include <QDataStream>

#include <cstring>

namespace tf::pack::jvm {

// Returns the first element whose name matches exactly; on duplicate names the earlier one wins,
// and null means no element has that name.
const ElementValue* Annotation::element(QByteArrayView name) const {
  for (const auto& [n, v] : elements)
    if (n == name) return &v;
  return nullptr;
}

// Only an element tagged 's' gives its text. A missing element and one tagged 'c' or 'e', which
// also carry text, both give an empty array, so an empty result does not tell absence from an
// empty string.
QByteArray Annotation::string(QByteArrayView name) const {
  const ElementValue* v = element(name);
  return v && v->tag == 's' ? v->text : QByteArray();
}

// Linear search for the first member annotation whose type descriptor matches exactly; null when
// none does.
const Annotation* Member::annotation(QByteArrayView type) const {
  for (const Annotation& a : annotations)
    if (a.type == type) return &a;
  return nullptr;
}

// Same search as Member::annotation, over the annotations read from the class's own attributes.
const Annotation* ClassFile::annotation(QByteArrayView type) const {
  for (const Annotation& a : annotations)
    if (a.type == type) return &a;
  return nullptr;
}

namespace {

// Nested element values deeper than this are no annotation a compiler writes.
constexpr int kMaxNesting = 32;

// Constant pool tag values as they appear in the class file; any byte not listed here makes
// readPool fail through its default case.
enum Tag : quint8 {
  kUtf8 = 1,
  kInteger = 3,
  kFloat = 4,
  kLong = 5,
  kDouble = 6,
  kClass = 7,
  kString = 8,
  kFieldRef = 9,
  kMethodRef = 10,
  kInterfaceMethodRef = 11,
  kNameAndType = 12,
  kMethodHandle = 15,
  kMethodType = 16,
  kDynamic = 17,
  kInvokeDynamic = 18,
  kModule = 19,
  kPackage = 20,
};

// Big-endian cursor over the class bytes with a sticky first error: a read past the end returns 0
// and records the error instead of stopping, so callers can chain several reads and test failed()
// once. readPool must run before utf8, className, constant, tagOf or poolU2, which index offsets_
// and tags_.
class Reader {
 public:
  // Only the pointer and size are kept, so the viewed bytes must outlive the Reader.
  explicit Reader(QByteArrayView bytes)
      : p_(reinterpret_cast<const uchar*>(bytes.data())), size_(size_t(bytes.size())) {}

  bool failed() const { return !error_.isEmpty(); }
  const QString& error() const { return error_; }
  // Only the first message is kept and later failures do not overwrite it; returning false lets a
  // call end a boolean expression.
  bool fail(const char* what) {
    if (error_.isEmpty())
      error_ = QCoreApplication::translate("Pack", "类文件损坏：%1").arg(QLatin1String(what));
    return false;
  }

  size_t at() const { return at_; }
  size_t left() const { return size_ - at_; }
  // Compares n against the bytes left rather than adding n to at_, so a huge n from corrupt input
  // cannot wrap around.
  bool need(size_t n, const char* what) { return n <= left() || fail(what); }
  quint8 u1() {
    if (!need(1, "truncated")) return 0;
    return p_[at_++];
  }
  quint16 u2() {
    if (!need(2, "truncated")) return 0;
    const quint16 v = quint16((p_[at_] << 8) | p_[at_ + 1]);
    at_ += 2;
    return v;
  }
  quint32 u4() {
    if (!need(4, "truncated")) return 0;
    const quint32 v = (quint32(p_[at_]) << 24) | (quint32(p_[at_ + 1]) << 16) |
                      (quint32(p_[at_ + 2]) << 8) | quint32(p_[at_ + 3]);
    at_ += 4;
    return v;
  }
  bool skip(size_t n, const char* what) {
    if (!need(n, what)) return false;
    at_ += n;
    return true;
  }
  const uchar* data() const { return p_; }

  // The constant pool: the offset and tag of each entry.
  bool readPool() {
    // The count is one more than the number of entries because index 0 is never used; a count of 0
    // is malformed.
    const quint16 count = u2();
    if (failed() || count == 0) return fail("constant pool");
    offsets_.assign(count, 0);
    tags_.assign(count, 0);
    for (quint32 i = 1; i < count; ++i) {
      const quint8 tag = u1();
      if (failed()) return false;
      tags_[i] = tag;
      // The offset points just past the tag byte, at the entry's body.
      offsets_[i] = quint32(at_);
      size_t n = 0;
      switch (tag) {
        // A Utf8 body is a 2-byte length followed by that many bytes. peek2 reads the length
        // without moving the cursor and yields 0xFFFF when fewer than two bytes remain, so the
        // skip below then fails.
        case kUtf8: n = 2 + size_t(peek2()); break;
        case kInteger:
        case kFloat:
        case kFieldRef:
        case kMethodRef:
        case kInterfaceMethodRef:
        case kNameAndType:
        case kDynamic:
        case kInvokeDynamic: n = 4; break;
        case kLong:
        case kDouble: n = 8; break;
        case kClass:
        case kString:
        case kMethodType:
        case kModule:
        case kPackage: n = 2; break;
        case kMethodHandle: n = 3; break;
        default: return fail("constant pool tag");
      }
      // Skipping through need() proves every entry body lies inside the buffer, which lets the
      // lookup methods below read from offsets_ without further bounds checks.
      if (!skip(n, "constant pool entry")) return false;
      // A Long or Double uses two indices; the second keeps tag 0 and offset 0, so every typed
      // lookup rejects it.
      if (tag == kLong || tag == kDouble) ++i;  // takes two slotOf
    }
    return true;
  }

  // A Utf8 entry's bytes (modified UTF-8, read as UTF-8: names are ASCII as a rule).
  bool utf8(quint16 index, QByteArrayView& out) {
    // The returned view points into the class bytes; nothing is copied.
    if (index == 0 || index >= tags_.size() || tags_[index] != kUtf8) return fail("utf8 index");
    const quint32 o = offsets_[index];
    const quint16 n = quint16((p_[o] << 8) | p_[o + 1]);
    out = QByteArrayView(reinterpret_cast<const char*>(p_ + o + 2), n);
    return true;
  }
  // Returns an empty array on failure, with the error already recorded.
  QByteArray utf8At(quint16 index) {
    QByteArrayView v;
    return utf8(index, v) ? v.toByteArray() : QByteArray();
  }
  // A Class entry's internal name.
  QByteArray className(quint16 index) {
    // A Class body is the 2-byte index of its Utf8 name, which utf8At then checks.
    if (index == 0 || index >= tags_.size() || tags_[index] != kClass) {
      fail("class index");
      return QByteArray();
    }
    const quint32 o = offsets_[index];
    return utf8At(quint16((p_[o] << 8) | p_[o + 1]));
  }
  // The entry's tag must equal the expected one, so an 'I' value that points at a Long entry
  // fails. Example: Integer bytes FF FF FF FE give bits 0xFFFFFFFE, stored as -2. Only integer or
  // real is written; the other output keeps its value.
  bool constant(quint16 index, quint8 tag, qint64& integer, double& real) {
    if (index == 0 || index >= tags_.size() || tags_[index] != tag) return fail("constant index");
    const uchar* q = p_ + offsets_[index];
    quint64 bits = 0;
    const int n = (tag == kLong || tag == kDouble) ? 8 : 4;
    for (int i = 0; i < n; ++i) bits = (bits << 8) | q[i];
    switch (tag) {
      case kInteger: integer = qint32(quint32(bits)); break;
      case kLong: integer = qint64(bits); break;
      case kFloat: {
        float f;
        const quint32 b = quint32(bits);
        std::memcpy(&f, &b, 4);
        real = f;
        break;
      }
      case kDouble: std::memcpy(&real, &bits, 8); break;
      default: break;
    }
    return true;
  }
  // Out-of-range indices give 0 without recording an error, so callers can probe an index.
  quint8 tagOf(quint16 index) const { return index < tags_.size() ? tags_[index] : 0; }
  // Reads the first two body bytes of an entry without checking the index; the caller must already
  // know it is valid.
  quint16 poolU2(quint16 index) const {
    const quint32 o = offsets_[index];
    return quint16((p_[o] << 8) | p_[o + 1]);
  }

  // Reads one element_value, recursing through arrays and nested annotations; depth grows on each
  // level and is capped at kMaxNesting.
  bool elementValue(ElementValue& v, int depth) {
    if (depth > kMaxNesting) return fail("annotation nesting");
    v.tag = char(u1());
    if (failed()) return false;
    switch (v.tag) {
      case 'B':
      case 'C':
      case 'I':
      case 'S':
      // Byte, char, int, short and boolean values are all stored as Integer constants.
      case 'Z': return constant(u2(), kInteger, v.integer, v.real);
      case 'J': return constant(u2(), kLong, v.integer, v.real);
      case 'F': return constant(u2(), kFloat, v.integer, v.real);
      case 'D': return constant(u2(), kDouble, v.integer, v.real);
      case 's':
      // A string value and a class descriptor both index a Utf8 entry directly.
      case 'c': v.text = utf8At(u2()); return !failed();
      case 'e': {
        // Only the constant's name ends up in text.
        u2();  // the enum's type
        v.text = utf8At(u2());
        return !failed();
      }
      case '@': {
        // Parsed to move the cursor past its bytes.
        Annotation nested;
        return annotation(nested, depth + 1);
      }
      case '[': {
        const quint16 n = u2();
        // Each value takes three bytes at least.
        if (!need(size_t(n) * 3, "annotation array")) return false;
        v.array.resize(n);
        for (ElementValue& e : v.array)
          if (!elementValue(e, depth + 1)) return false;
        return true;
      }
      default: return fail("element value tag");
    }
  }

  // Reads the type index, then a count of name/value pairs; the need() check before reserve bounds
  // the reservation by the bytes left.
  bool annotation(Annotation& a, int depth) {
    a.type = utf8At(u2());
    const quint16 n = u2();
    if (failed() || !need(size_t(n) * 3, "annotation")) return false;
    a.elements.reserve(n);
    for (quint16 i = 0; i < n; ++i) {
      QByteArray name = utf8At(u2());
      ElementValue v;
      if (failed() || !elementValue(v, depth)) return false;
      a.elements.emplace_back(std::move(name), std::move(v));
    }
    return true;
  }

  bool annotations(std::vector<Annotation>& into) {
    const quint16 n = u2();
    // Each annotation takes at least four bytes (type index and pair count). On failure into keeps
    // n entries, some only partly filled.
    if (failed() || !need(size_t(n) * 4, "annotations")) return false;
    into.resize(n);
    for (Annotation& a : into)
      if (!annotation(a, 0)) return false;
    return true;
  }

 private:
  // Reads the next two bytes without advancing.
  quint16 peek2() const { return left() >= 2 ? quint16((p_[at_] << 8) | p_[at_ + 1]) : 0xFFFF; }

  const uchar* p_;
  size_t size_;
  size_t at_ = 0;
  QString error_;
  std::vector<quint32> offsets_;
  std::vector<quint8> tags_;
};

// How many local variable slotOf a method's parameters take before each one.
std::vector<int> parameterSlots(QByteArrayView descriptor, bool isStatic) {
  std::vector<QByteArrayView> params;
  QByteArrayView ret;
  std::vector<int> slotOf;
  if (!splitMethodDescriptor(descriptor, params, ret)) return slotOf;
  // An instance method's receiver occupies slot 0. Example: "(IJLjava/lang/String;)V" non-static
  // gives slots 1, 2, 4; an invalid descriptor gives an empty list.
  int slot = isStatic ? 0 : 1;
  for (QByteArrayView p : params) {
    slotOf.push_back(slot);
    // Only a bare long or double takes two slots; "[J" is compared whole and so takes one.
    slot += (p == "J" || p == "D") ? 2 : 1;
  }
  return slotOf;
}

// The Code attribute of a kept method: its parameter names from the local variable table, and
// whether its whole body returns a class constant.
bool readCode(Reader& r, size_t end, Member& m) {
  // Entered with the cursor just after the Code attribute's length; end is that attribute's end
  // offset.
  r.u2();  // max_stack
  r.u2();  // max_locals
  const quint32 codeLength = r.u4();
  // The first comparison keeps the bytecode inside the attribute, need() keeps it inside the
  // buffer.
  if (r.failed() || codeLength > end - r.at() || !r.need(codeLength, "code")) return false;
  const uchar* code = r.data() + r.at();
  // ldc / ldc_w of a class, then areturn.
  quint16 index = 0;
  // 0x12 is ldc with a one-byte index, 0x13 is ldc_w with a two-byte index, 0xb0 is areturn.
  // Example: 12 05 b0 gives index 5.
  if (codeLength == 3 && code[0] == 0x12 && code[2] == 0xb0)
    index = code[1];
  else if (codeLength == 4 && code[0] == 0x13 && code[3] == 0xb0)
    index = quint16((code[1] << 8) | code[2]);
  // Only a Class constant counts; an ldc of a String or number leaves returnsClass unset.
  if (index != 0 && r.tagOf(index) == kClass) m.returnsClass = r.className(index);
  r.skip(codeLength, "code");
  const quint16 handlers = r.u2();
  // Each exception table entry is eight bytes.
  if (!r.skip(size_t(handlers) * 8, "exception table")) return false;
  const quint16 attributes = r.u2();
  for (quint16 i = 0; i < attributes && !r.failed(); ++i) {
    QByteArrayView name;
    if (!r.utf8(r.u2(), name)) return false;
    const quint32 length = r.u4();
    // A sub-attribute must fit inside the Code attribute.
    if (r.failed() || length > end - r.at()) return r.fail("code attribute length");
    const size_t next = r.at() + length;
    // Only the first LocalVariableTable is used, and only when MethodParameters has not already
    // supplied names.
    if (name == "LocalVariableTable" && m.parameterNames.isEmpty()) {
      const std::vector<int> slotOf = parameterSlots(m.descriptor, m.access & kStatic);
      QList<QByteArray> names(qsizetype(slotOf.size()));
      const quint16 n = r.u2();
      // Each table entry is ten bytes.
      if (!r.need(size_t(n) * 10, "local variable table")) return false;
      for (quint16 k = 0; k < n; ++k) {
        const quint16 start = r.u2();
        r.u2();  // length
        const quint16 nameIndex = r.u2();
        r.u2();  // descriptor
        const quint16 slot = r.u2();
        // Only variables live from pc 0 are parameters; later locals may reuse a parameter's slot.
        if (start != 0) continue;
        for (size_t s = 0; s < slotOf.size(); ++s)
          if (slotOf[s] == slot) names[qsizetype(s)] = r.utf8At(nameIndex);
      }
      // Names are kept only when every parameter slot got one; a partial table leaves
      // parameterNames as it was.
      if (!names.contains(QByteArray())) m.parameterNames = names;
    }
    if (r.failed()) return false;
    r.skip(next - r.at(), "code attribute");
  }
  // The Code attribute must be consumed exactly; a false return with no recorded error is handled
  // by readMember's realignment.
  return !r.failed() && r.at() == end;
}

// Reads one field or method: access flags, name, descriptor, then attributes. Unrecognised
// attributes are skipped by their length, and errors from inner reads are sticky and caught after
// each attribute.
bool readMember(Reader& r, Member& m, bool isMethod) {
  m.access = r.u2();
  m.name = r.utf8At(r.u2());
  m.descriptor = r.utf8At(r.u2());
  const quint16 attributes = r.u2();
  for (quint16 i = 0; i < attributes && !r.failed(); ++i) {
    QByteArrayView name;
    if (!r.utf8(r.u2(), name)) return false;
    const quint32 length = r.u4();
    if (r.failed() || !r.need(length, "attribute length")) return false;
    const size_t end = r.at() + length;
    if (name == "Signature") {
      m.signature = r.utf8At(r.u2());
    } else if (name == "RuntimeVisibleAnnotations") {
      r.annotations(m.annotations);
    } else if (isMethod && name == "RuntimeVisibleParameterAnnotations") {
      // A one-byte count of parameters, each followed by its own annotation list.
      const quint8 n = r.u1();
      m.parameterAnnotations.resize(n);
      for (auto& list : m.parameterAnnotations)
        if (!r.annotations(list)) break;
    } else if (isMethod && name == "MethodParameters") {
      const quint8 n = r.u1();
      if (!r.need(size_t(n) * 4, "method parameters")) return false;
      QList<QByteArray> names;
      for (quint8 k = 0; k < n; ++k) {
        const quint16 index = r.u2();
        r.u2();  // flags
        // Index 0 means the parameter has no name, which then discards the whole list.
        names.append(index == 0 ? QByteArray() : r.utf8At(index));
      }
      if (!names.contains(QByteArray())) m.parameterNames = names;
    } else if (isMethod && name == "Code") {
      readCode(r, end, m);
    }
    if (r.failed()) return false;
    // Realigns to the attribute's end, since readers such as Signature consume only part of it;
    // reading past the end is an error.
    if (r.at() != end) {
      if (r.at() > end) return r.fail("attribute overrun");
      r.skip(end - r.at(), "attribute");
    }
  }
  return !r.failed();
}

}  // namespace

// Example: "(I[JLjava/lang/String;)V" gives parameters "I", "[J", "Ljava/lang/String;" and return
// type "V".
bool splitMethodDescriptor(QByteArrayView d, std::vector<QByteArrayView>& parameters,
                           QByteArrayView& returnType) {
  parameters.clear();
  // The shortest valid descriptor is "()V".
  if (d.size() < 3 || d[0] != '(') return false;
  qsizetype i = 1;
  // Parses one type starting at at and advances past it; array prefixes are allowed, but 'V' only
  // with no prefix.
  const auto one = [&](qsizetype& at) -> bool {
    const qsizetype start = at;
    while (at < d.size() && d[at] == '[') ++at;
    if (at >= d.size()) return false;
    if (d[at] == 'L') {
      const qsizetype semi = d.indexOf(';', at);
      if (semi < 0) return false;
      at = semi + 1;
    } else if (std::strchr("BCDFIJSZV", d[at]) && d[at] != 0) {
      if (d[at] == 'V' && at != start) return false;
      ++at;
    } else {
      return false;
    }
    (void)start;
    return true;
  };
  while (i < d.size() && d[i] != ')') {
    const qsizetype start = i;
    // void is never a parameter type.
    if (!one(i) || d[start] == 'V') return false;
    parameters.push_back(d.sliced(start, i - start));
  }
  if (i >= d.size()) return false;
  ++i;
  const qsizetype start = i;
  // The return type must end the descriptor exactly.
  if (!one(i) || i != d.size()) return false;
  returnType = d.sliced(start);
  return true;
}

bool readClass(QByteArrayView bytes, ClassFile& out, QString* error, Keep keep) {
  Reader r(bytes);
  // On failure error receives the recorded message, or an empty string if none was recorded.
  const auto done = [&](bool ok) {
    if (!ok && error) *error = r.failed() ? r.error() : QString();
    return ok;
  };
  if (r.u4() != 0xCAFEBABE) {
    r.fail("magic");
    return done(false);
  }
  r.u2();  // minor
  r.u2();  // major
  if (!r.readPool()) return done(false);
  out.access = r.u2();
  out.name = r.className(r.u2());
  const quint16 super = r.u2();
  // Index 0 means no superclass, and superName is then left untouched.
  if (super != 0) out.superName = r.className(super);
  const quint16 interfaces = r.u2();
  if (r.failed() || !r.need(size_t(interfaces) * 2, "interfaces")) return done(false);
  for (quint16 i = 0; i < interfaces; ++i) out.interfaces.append(r.className(r.u2()));
  // Fields come first, then methods, as in the class file.
  for (bool isMethod : {false, true}) {
    const quint16 n = r.u2();
    // Each member takes eight bytes at least.
    if (r.failed() || !r.need(size_t(n) * 8, "member count")) return done(false);
    std::vector<Member>& into = isMethod ? out.methods : out.fields;
    // No reservation when filtering, since most members are usually dropped.
    into.reserve(keep == Keep::All ? n : 0);
    for (quint16 i = 0; i < n; ++i) {
      Member m;
      if (!readMember(r, m, isMethod)) return done(false);
      // Outside Keep::All a member is kept only if it or one of its parameters carries a
      // runtime-visible annotation.
      bool annotated = !m.annotations.empty();
      for (const auto& list : m.parameterAnnotations) annotated |= !list.empty();
      if (keep == Keep::All || annotated) into.push_back(std::move(m));
    }
  }
  const quint16 attributes = r.u2();
  for (quint16 i = 0; i < attributes && !r.failed(); ++i) {
    QByteArrayView name;
    // Breaking ends the loop with the error set, so done() reports failure.
    if (!r.utf8(r.u2(), name)) break;
    const quint32 length = r.u4();
    if (r.failed() || !r.need(length, "attribute length")) break;
    const size_t end = r.at() + length;
    if (name == "Signature")
      out.signature = r.utf8At(r.u2());
    else if (name == "RuntimeVisibleAnnotations")
      r.annotations(out.annotations);
    if (r.failed()) break;
    if (r.at() > end) {
      r.fail("attribute overrun");
      break;
    }
    r.skip(end - r.at(), "attribute");
  }
  return done(!r.failed());
}

// --- Keeping ---------------------------------------------------------------------------------

namespace {

// Caps every count read back, bounding allocations driven by corrupt stored data.
constexpr quint32 kMaxKept = 1u << 20;

// Every field is written whatever the tag; the order must match readValue exactly.
void writeValue(QDataStream& out, const ElementValue& v) {
  out << qint8(v.tag) << v.text << v.integer << v.real << quint32(v.array.size());
  for (const ElementValue& e : v.array) writeValue(out, e);
}

bool readValue(QDataStream& in, ElementValue& v, int depth) {
  qint8 tag = 0;
  quint32 n = 0;
  in >> tag >> v.text >> v.integer >> v.real >> n;
  v.tag = char(tag);
  // The stream status is checked only after all five fields, since a failed stream leaves later
  // reads unusable anyway.
  if (in.status() != QDataStream::Ok || n > kMaxKept || depth > kMaxNesting) return false;
  v.array.resize(n);
  for (ElementValue& e : v.array)
    if (!readValue(in, e, depth + 1)) return false;
  return true;
}

void writeAnnotations(QDataStream& out, const std::vector<Annotation>& list) {
  out << quint32(list.size());
  for (const Annotation& a : list) {
    out << a.type << quint32(a.elements.size());
    for (const auto& [name, v] : a.elements) {
      out << name;
      writeValue(out, v);
    }
  }
}

// Mirrors writeAnnotations; on false the list may be partly filled.
bool readAnnotations(QDataStream& in, std::vector<Annotation>& list) {
  quint32 n = 0;
  in >> n;
  if (in.status() != QDataStream::Ok || n > kMaxKept) return false;
  list.resize(n);
  for (Annotation& a : list) {
    quint32 elements = 0;
    in >> a.type >> elements;
    if (in.status() != QDataStream::Ok || elements > kMaxKept) return false;
    a.elements.resize(elements);
    for (auto& [name, v] : a.elements) {
      in >> name;
      if (!readValue(in, v, 0)) return false;
    }
  }
  return true;
}

// Field order must match readMembers exactly.
void writeMembers(QDataStream& out, const std::vector<Member>& members) {
  out << quint32(members.size());
  for (const Member& m : members) {
    out << m.access << m.name << m.descriptor << m.signature << m.parameterNames << m.returnsClass;
    writeAnnotations(out, m.annotations);
    out << quint32(m.parameterAnnotations.size());
    for (const auto& list : m.parameterAnnotations) writeAnnotations(out, list);
  }
}

bool readMembers(QDataStream& in, std::vector<Member>& members) {
  quint32 n = 0;
  in >> n;
  if (in.status() != QDataStream::Ok || n > kMaxKept) return false;
  members.resize(n);
  for (Member& m : members) {
    quint32 parameters = 0;
    in >> m.access >> m.name >> m.descriptor >> m.signature >> m.parameterNames >> m.returnsClass;
    if (!readAnnotations(in, m.annotations)) return false;
    in >> parameters;
    // 255 matches the one-byte parameter count in the class file.
    if (in.status() != QDataStream::Ok || parameters > 255) return false;
    m.parameterAnnotations.resize(parameters);
    for (auto& list : m.parameterAnnotations)
      if (!readAnnotations(in, list)) return false;
  }
  return true;
}

}  // namespace

// Writes the layout ClassFile::read expects: class header, class annotations, fields, then
// methods.
void ClassFile::write(QDataStream& out) const {
  out << access << name << superName << interfaces << signature;
  writeAnnotations(out, annotations);
  writeMembers(out, fields);
  writeMembers(out, methods);
}

// On false this object may be partly overwritten.
bool ClassFile::read(QDataStream& in) {
  in >> access >> name >> superName >> interfaces >> signature;
  return in.status() == QDataStream::Ok && readAnnotations(in, annotations) &&
         readMembers(in, fields) && readMembers(in, methods) && in.status() == QDataStream::Ok;
}

}  // namespace tf::pack::jvm
